// The physics layer in one include: 2D bodies, colliders, joints, effectors, queries; 3D picks.
#pragma once
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/effectors2d.h"
#include "engine/physics/install.h"
#include "engine/physics/joints2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/pick_volumes.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
