// Everything game code needs to make and control tweens.
#pragma once
#include "engine/tween/control.h"
#include "engine/tween/shake_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/value_tweens.h"
