/*
 * Turns the text of the two advert feeds into records. ReadAdMessage and ReadAiAdMessage each pass
 * readFeed a function that lists the keys to read; the small readers below it look up one key,
 * check its type and write the field. A missing key leaves the field at its default, and a key
 * that is not listed is ignored. Errors travel as exceptions inside the file and stop at readFeed,
 * so callers get either a complete record or nothing with a reason.
 */
#include "game/ads/ad_records.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {
namespace {

using Json = nlohmann::json;

// A wrong type anywhere makes the feed unreadable; the message names the key.
struct TypeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result points into the parsed document and is valid only while that lives. A key present
// with the value null is still found, and then fails the type check of its reader.
const Json* member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Accepts whole numbers only: 3.0 is stored as a floating-point number and is refused, as is the
// text "3".
int32_t toInt(const Json& v, const char* key) {
    if (!v.is_number_integer()) throw TypeError(std::string(key) + ": expected an integer");
    // The library keeps non-negative numbers as unsigned, so they are compared as such. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw TypeError(std::string(key) + ": integer out of range");
        return static_cast<int32_t>(u);
    }
    // Only negative numbers normally get here; the lower bound is the one that matters for them.
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        throw TypeError(std::string(key) + ": integer out of range");
    return static_cast<int32_t>(i);
}

void readInt(const Json& obj, const char* key, int32_t& out) {
    if (const Json* v = member(obj, key)) out = toInt(*v, key);
}

void readBool(const Json& obj, const char* key, bool& out) {
    const Json* v = member(obj, key);
    if (!v) return;
    // The numbers 0 and 1 are not taken for false and true.
    if (!v->is_boolean()) throw TypeError(std::string(key) + ": expected true or false");
    out = v->get<bool>();
}

void readText(const Json& obj, const char* key, std::string& out) {
    const Json* v = member(obj, key);
    if (!v) return;
    if (!v->is_string()) throw TypeError(std::string(key) + ": expected a text");
    out = v->get<std::string>();
}

void readIds(const Json& obj, const char* key, AppIDList& out) {
    const Json* v = member(obj, key);
    if (!v) return;
    if (!v->is_array()) throw TypeError(std::string(key) + ": expected a list");
    // Collected aside and moved in at the end, so a bad element leaves out as it was. Order and
    // duplicates are kept, and an empty list in the feed replaces whatever out held.
    AppIDList ids;
    ids.reserve(v->size());
    for (const Json& e : *v) ids.push_back(toInt(e, key));
    out = std::move(ids);
}

void readColor(const Json& obj, const char* key, BGColor& out) {
    const Json* v = member(obj, key);
    if (!v) return;
    if (!v->is_object()) throw TypeError(std::string(key) + ": expected a colour record");
    // Starts from the current colour, so a channel the feed leaves out keeps its default.
    BGColor c = out;
    readInt(*v, "r", c.r);
    readInt(*v, "g", c.g);
    readInt(*v, "b", c.b);
    readInt(*v, "a", c.a);
    // Out-of-range channels are corrected rather than refused: 300 becomes 255 and -5 becomes 0.
    // Only a value beyond 32 bits or of the wrong type fails the feed.
    for (int* ch : {&c.r, &c.g, &c.b, &c.a}) *ch = std::clamp(*ch, 0, 255);
    out = c;
}

// R is the record type and readOne fills one record from one JSON object. A single bad element
// throws and so rejects the whole list, not just that element.
template <class R, class F>
void readRecords(const Json& obj, const char* key, std::vector<R>& out, F readOne) {
    const Json* v = member(obj, key);
    if (!v) return;
    if (!v->is_array()) throw TypeError(std::string(key) + ": expected a list");
    std::vector<R> records;
    records.reserve(v->size());
    for (const Json& e : *v) {
        if (!e.is_object()) throw TypeError(std::string(key) + ": expected records");
        // A new record for each element, so a key missing in one does not inherit the value of the
        // record before it.
        R r;
        readOne(e, r);
        records.push_back(std::move(r));
    }
    out = std::move(records);
}

// Keys are matched exactly, including case, and none is required: an empty object gives a record
// of defaults.
void readItem(const Json& j, AdItemMessage& m) {
    readInt(j, "AppID", m.AppID);
    readInt(j, "SortID", m.SortID);
    readBool(j, "RandomAd", m.RandomAd);
    readBool(j, "RandomAdPoster", m.RandomAdPoster);
    readText(j, "IconChineseName", m.IconChineseName);
    readText(j, "IconEnglishName", m.IconEnglishName);
    readText(j, "AppleAdd", m.AppleAdd);
    readText(j, "GoogleAdd", m.GoogleAdd);
    readText(j, "AmazonAdd", m.AmazonAdd);
    readText(j, "HuaWeiAdd", m.HuaWeiAdd);
    readText(j, "OthersAdd", m.OthersAdd);
    readText(j, "TitleButtonTexNameEn", m.TitleButtonTexNameEn);
    readText(j, "TitleButtonTexNameCn", m.TitleButtonTexNameCn);
    readText(j, "BigAdTexName", m.BigAdTexName);
    readText(j, "IconAdTexName", m.IconAdTexName);
    readInt(j, "BigAdTexHeightEn", m.BigAdTexHeightEn);
    readInt(j, "BigAdTexHeightCn", m.BigAdTexHeightCn);
    readInt(j, "IconAdTexHeightEn", m.IconAdTexHeightEn);
    readInt(j, "IconAdTexHeightCn", m.IconAdTexHeightCn);
}

// Differs from readItem in carrying a smart and a fixed list of identifiers for each of four
// stores.
void readUnit(const Json& j, AdUnitMessage& m) {
    readInt(j, "AppID", m.AppID);
    readInt(j, "SortID", m.SortID);
    readText(j, "ChineseName", m.ChineseName);
    readText(j, "EnglishName", m.EnglishName);
    readText(j, "AppleAdd", m.AppleAdd);
    readText(j, "GoogleAdd", m.GoogleAdd);
    readText(j, "AmazonAdd", m.AmazonAdd);
    readText(j, "HuaWeiAdd", m.HuaWeiAdd);
    readText(j, "iconName", m.iconName);
    readIds(j, "GoogleSmartAdList", m.GoogleSmartAdList);
    readIds(j, "GoogleFixedAdList", m.GoogleFixedAdList);
    readIds(j, "AmazonSmartAdList", m.AmazonSmartAdList);
    readIds(j, "AmazonFixedAdList", m.AmazonFixedAdList);
    readIds(j, "HuaWeiSmartAdList", m.HuaWeiSmartAdList);
    readIds(j, "HuaWeiFixedAdList", m.HuaWeiFixedAdList);
    readIds(j, "AppleSmartAdList", m.AppleSmartAdList);
    readIds(j, "AppleFixedAdList", m.AppleFixedAdList);
}

// Parses the text as one JSON object and fills a record through `fill`; nothing on any error.
template <class R, class F>
std::optional<R> readFeed(std::string_view text, std::string* error, F fill) {
    // With exceptions off, a syntax error gives a discarded value instead of a throw; empty text
    // ends up here too.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    // Checked before fill runs, because the readers look up keys and a list or a bare number at
    // the top level has none.
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    // Catches the TypeError of the readers as well as the library's own exceptions. The
    // half-filled record is local to the block and disappears with it. error may be null, and is
    // left untouched on success.
    try {
        R r;
        fill(doc, r);
        return r;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<AdMessage> ReadAdMessage(std::string_view text, std::string* error) {
    return readFeed<AdMessage>(text, error, [](const Json& j, AdMessage& m) {
        readInt(j, "Type", m.Type);
        readColor(j, "BGColor", m.BGColor);
        readInt(j, "PosterNum", m.PosterNum);
        readInt(j, "AppMaxNum", m.AppMaxNum);
        readInt(j, "GoogleMaxNum", m.GoogleMaxNum);
        readInt(j, "AmazonMaxNum", m.AmazonMaxNum);
        readInt(j, "HuaWeiMaxNum", m.HuaWeiMaxNum);
        readInt(j, "OthersMaxNum", m.OthersMaxNum);
        readIds(j, "PosterList", m.PosterList);
        readIds(j, "GoogleList", m.GoogleList);
        readIds(j, "AppleList", m.AppleList);
        readIds(j, "AmazonList", m.AmazonList);
        readIds(j, "HuaWeiList", m.HuaWeiList);
        readIds(j, "OthersList", m.OthersList);
        // A record with a wrong type in here makes the whole message unreadable, including the
        // lists already read above.
        readRecords(j, "ADItemMessages", m.ADItemMessages, readItem);
    });
}

std::optional<AiAdMessage> ReadAiAdMessage(std::string_view text, std::string* error) {
    return readFeed<AiAdMessage>(text, error, [](const Json& j, AiAdMessage& m) {
        readInt(j, "Type", m.Type);
        readColor(j, "BGColor", m.BGColor);
        readInt(j, "MaxNum", m.MaxNum);
        // Some keys of this feed begin with an underscore that the fields lack, so the key text
        // cannot be derived from the field name.
        readBool(j, "_GeneralMode", m.GeneralMode);
        readInt(j, "_GeneralAdType", m.GeneralAdType);
        readIds(j, "_GeneralFixedAdList", m.GeneralFixedAdList);
        readIds(j, "_GeneralSmartAdList", m.GeneralSmartAdList);
        readRecords(j, "ADUnitMessages", m.ADUnitMessages, readUnit);
    });
}

}  // namespace game
