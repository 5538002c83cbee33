// Everything game code needs for gestures: recognisers, their events, picks, the finger table.
#pragma once
#include "engine/input/gestures/drag_recognizer.h"
#include "engine/input/gestures/finger_detectors.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/input/gestures/gesture_input.h"
#include "engine/input/gestures/pick.h"
#include "engine/input/gestures/reference_pixels.h"
#include "engine/input/gestures/tap_recognizer.h"
#include "engine/input/gestures/two_finger_recognizers.h"
