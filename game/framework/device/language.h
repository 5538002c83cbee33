// The language rule of the front end and the adverts: Chinese and Chinese (Simplified) get the
// Chinese voices and lettering; Chinese (Traditional) and every other language get the English ones.
#pragma once
#include "engine/platform/system_info.h"

namespace game {

bool IsChineseLanguage(engine::SystemLanguage language);
// The rule applied to the device's language now.
bool IsChineseLanguage();

}  // namespace game
