/*
 * Applies the language rule to a given language, or to the one the system service reports at the
 * call.
 */
#include "game/framework/device/language.h"

#include "game/framework/seams/services.h"

namespace game {

bool IsChineseLanguage(engine::SystemLanguage language) {
    return language == engine::SystemLanguage::Chinese ||
           language == engine::SystemLanguage::ChineseSimplified;
}

bool IsChineseLanguage() { return IsChineseLanguage(Services::system().language()); }

}  // namespace game
