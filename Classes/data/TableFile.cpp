/*
 * Parses JSON tables into a cache and hands out pointers into it. row() takes the root from
 * load(), picks an entry and lets validate() log its bad columns; the typed readers then turn a
 * bad member into a zero or an empty string, so a caller can read on from a flawed entry. The
 * checks and the readers share member(), which treats an entry that is not an object as having no
 * members. The pointers belong to the cache: they die when their table is parsed anew or
 * forgetCached() runs, so callers must not hold them across either.
 */
#include "data/TableFile.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "data/JsonFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

const char* kindName(TableFile::Kind kind)
{
    switch (kind) {
    case TableFile::Kind::Integer:
        return "an integer";
    case TableFile::Kind::Number:
        return "a number";
    case TableFile::Kind::String:
        return "a string";
    }
    return "?";
}

bool hasKind(const rapidjson::Value& v, TableFile::Kind kind)
{
    switch (kind) {
    // A value written 3 passes but 3.0 does not, because rapidjson keeps the latter as a double;
    // under Number both pass.
    case TableFile::Kind::Integer:
        return v.IsInt();
    case TableFile::Kind::Number:
        return v.IsNumber();
    case TableFile::Kind::String:
        return v.IsString();
    }
    return false;
}

const rapidjson::Value* member(const rapidjson::Value& entry, const char* key)
{
    // FindMember may only be called on an object, so a stray number or null in the table's array
    // has to be stopped here.
    if (!entry.IsObject()) {
        return nullptr;
    }
    auto it = entry.FindMember(key);
    return it == entry.MemberEnd() ? nullptr : &it->value;
}

} // namespace

namespace {

// Parsed tables by file name, with the search paths they were found through.
struct CachedTable {
    // A version that differs from the current one means that the same name may now lead to another
    // file.
    uint64_t searchPaths = 0;
    std::unique_ptr<rapidjson::Document> doc;
};

// The transparent std::less<> lets load() search by string_view without building a std::string
// first.
std::map<std::string, CachedTable, std::less<>>& cache()
{
    static std::map<std::string, CachedTable, std::less<>> tables;
    return tables;
}

} // namespace

const rapidjson::Value* TableFile::load(const char* reader, const char* fileName)
{
    auto& files = eng::FileUtils::getInstance();
    auto& tables = cache();
    auto cached = tables.find(std::string_view(fileName));
    if (cached != tables.end() && cached->second.searchPaths == files.getSearchPathsVersion()) {
        return cached->second.doc.get();
    }
    std::string text = files.getStringFromFile(fileName);
    if (text.empty()) {
        ENG_LOGE("error");
        ENG_LOGE("%s: %s is missing or empty", reader, fileName);
        return nullptr;
    }
    auto doc = std::make_unique<rapidjson::Document>();
    if (!JsonFile::parse(text, *doc)) {
        ENG_LOGE("ParseError");
        ENG_LOGE("%s: %s is not readable JSON", reader, fileName);
        return nullptr;
    }
    if (!doc->IsArray()) {
        ENG_LOGE("%s: the root of %s is not an array", reader, fileName);
        return nullptr;
    }
    // Only a usable table is kept: a missing one is asked for (and logged) again.
    CachedTable& entry = tables[fileName];
    entry.searchPaths = files.getSearchPathsVersion();
    // This frees the document parsed under the former search paths, and with it every value handed
    // out from it. A failed read returns before this point and leaves the old document in place.
    entry.doc = std::move(doc);
    return entry.doc.get();
}

void TableFile::forgetCached()
{
    cache().clear();
}

// The root must be an array, as load() guarantees. An entry without an integer "ID" is passed
// over, not taken as 0, so a search for 0 cannot hit it.
const rapidjson::Value* TableFile::findById(const rapidjson::Value& root, int id)
{
    for (const auto& entry : root.GetArray()) {
        const rapidjson::Value* v = member(entry, "ID");
        if (v != nullptr && v->IsInt() && v->GetInt() == id) {
            return &entry;
        }
    }
    return nullptr;
}

const rapidjson::Value* TableFile::row(const char* reader, const char* fileName, int id,
                                       std::initializer_list<Column> columns, std::optional<int> level)
{
    const rapidjson::Value* table = load(reader, fileName);
    if (table == nullptr) {
        return nullptr;
    }
    const rapidjson::Value* entry = nullptr;
    // With entries of ID 7 at levels 1 and 2, asking for 7 alone gives the first and asking for
    // level 2 gives the second. An entry without an integer "Level" cannot match a given level,
    // not even 0.
    if (!level) {
        entry = findById(*table, id);
    } else {
        for (const auto& e : table->GetArray()) {
            const rapidjson::Value* v = member(e, "ID");
            const rapidjson::Value* l = member(e, "Level");
            if (v != nullptr && v->IsInt() && v->GetInt() == id && l != nullptr && l->IsInt() &&
                l->GetInt() == *level) {
                entry = &e;
                break;
            }
        }
    }
    if (entry != nullptr) {
        validate(reader, *entry, columns);
    }
    return entry;
}

bool TableFile::isComplete(const rapidjson::Value& entry, std::initializer_list<Column> columns)
{
    for (const Column& column : columns) {
        const rapidjson::Value* v = member(entry, column.key);
        if (v == nullptr || !hasKind(*v, column.kind)) {
            return false;
        }
    }
    return true;
}

void TableFile::validate(const char* reader, const rapidjson::Value& entry, std::initializer_list<Column> columns)
{
    for (const Column& column : columns) {
        const rapidjson::Value* v = member(entry, column.key);
        if (v == nullptr) {
            ENG_LOGE("%s: \"%s\" is missing", reader, column.key);
        } else if (!hasKind(*v, column.kind)) {
            ENG_LOGE("%s: \"%s\" is not %s", reader, column.key, kindName(column.kind));
        }
    }
}

int TableFile::integer(const rapidjson::Value& entry, const char* key)
{
    const rapidjson::Value* v = member(entry, key);
    return v != nullptr && v->IsInt() ? v->GetInt() : 0;
}

double TableFile::number(const rapidjson::Value& entry, const char* key)
{
    const rapidjson::Value* v = member(entry, key);
    return v != nullptr && v->IsNumber() ? v->GetDouble() : 0.0;
}

std::string TableFile::text(const rapidjson::Value& entry, const char* key)
{
    const rapidjson::Value* v = member(entry, key);
    // Passing the length keeps a string whole when it contains a null character.
    return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

int TableFile::truncated(const char* reader, const rapidjson::Value& entry, const char* key)
{
    // Truncating before the range check lets 2147483647.9 through as 2147483647. The check is
    // written negated so that a NaN, which fails both comparisons, is refused as well.
    double d = std::trunc(number(entry, key));
    // Converting a double beyond the int range is undefined, so such a value is refused.
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) {
        ENG_LOGE("%s: \"%s\" is out of range", reader, key);
        return 0;
    }
    return static_cast<int>(d);
}

float TableFile::asFloat(const char* reader, const rapidjson::Value& entry, const char* key)
{
    double d = number(entry, key);
    // The comparison is made in double, before narrowing: 1e39 is refused here instead of being
    // cast to a float that cannot hold it.
    if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) {
        ENG_LOGE("%s: \"%s\" is out of range", reader, key);
        return 0.0f;
    }
    return static_cast<float>(d);
}
