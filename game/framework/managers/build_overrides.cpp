/*
 * Holds the command-line overrides and lists the options that set them. The build types and the
 * developer flag go into one shared Values record, while the language goes straight to the system
 * service. A handler returns an empty string when it accepts its value, or an error message that
 * quotes the unknown name. The record must be filled before the root's Awake, which reads it once.
 */
#include "game/framework/managers/build_overrides.h"

#include "game/framework/seams/services.h"

namespace game::BuildOverrides {

namespace {

template <class E>
std::optional<E> enumFromName(const std::string& text) {
    const auto& names = engine::EnumNames<E>::names;
    // The index becomes the enum value, so the names must stand in enumerator order counted from
    // 0: "AmazonPaid" is at index 3, which is ExportType::AmazonPaid. The match is exact,
    // including case.
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

template <class E>
std::string namesOf() {
    std::string out;
    // The separator goes before each name but the first, giving "Resource, Bundle".
    for (const char* n : engine::EnumNames<E>::names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

}  // namespace

Values& values() {
    static Values v;
    return v;
}

// Resets only the record; a language already passed to Services::system() stays set.
void clear() { values() = Values{}; }

std::vector<engine::OptionSpec> options() {
    using engine::OptionSpec;
    std::vector<OptionSpec> out;
    out.push_back({"export-type", OptionSpec::Value::Required, "NAME",
                   "store build instead of the root template's (" + namesOf<ExportType>() + ")",
                   [](const std::string& v, engine::RunOptions&) -> std::string {
                       auto e = enumFromName<ExportType>(v);
                       if (!e) return "unknown export type '" + v + "' (" + namesOf<ExportType>() + ")";
                       values().exportType = e;
                       return {};
                   }});
    out.push_back({"asset-type", OptionSpec::Value::Required, "NAME",
                   "where scenes and templates come from (" + namesOf<AssetType>() + ")",
                   [](const std::string& v, engine::RunOptions&) -> std::string {
                       auto e = enumFromName<AssetType>(v);
                       if (!e) return "unknown asset type '" + v + "' (" + namesOf<AssetType>() + ")";
                       values().assetType = e;
                       return {};
                   }});
    out.push_back({"language", OptionSpec::Value::Required, "NAME",
                   "system language instead of the locale's (English, ChineseSimplified, ...)",
                   [](const std::string& v, engine::RunOptions&) -> std::string {
                       auto lang = engine::systemLanguageFromName(v);
                       if (!lang) return "unknown language '" + v + "'";
                       Services::system().setLanguage(*lang);
                       return {};
                   }});
    out.push_back({"dev", OptionSpec::Value::None, "",
                   "developer tools on (scene-jump grid, console, frame counter)",
                   [](const std::string&, engine::RunOptions&) -> std::string {
                       values().developer = true;
                       return {};
                   }});
    return out;
}

}  // namespace game::BuildOverrides
