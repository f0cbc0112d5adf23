/*
 * Builds a content tree from inventory JSON in stages: read, check, make, tidy, report. Reading
 * turns entries into Job values that point into the parsed documents, and faults recorded while
 * reading or checking end the run before an output is written. Jobs whose stamp or outputs do not
 * match are run by a pool of threads, through one run function per kind that returns error text,
 * empty on success. Once the threads are joined, the main thread removes outputs that left the
 * inventory, writes the manifest and prints the counts.
 */
#include "Generator.h"

#include "Atlas.h"
#include "ImageWriter.h"
#include "Painter.h"
#include "SoundSynth.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace contentgen {
namespace {

namespace fs = std::filesystem;
using rapidjson::Document;
using rapidjson::Value;

// Bump when the meaning of an inventory entry changes without the generator binary changing.
constexpr const char* kFormatVersion = "contentgen-2";

// 64-bit FNV-1a. Passing an earlier result as h carries on from it, so hashing "a" and then "b"
// this way equals hashing "ab". The multiplication is meant to wrap, which is well defined for
// unsigned types.
uint64_t fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ULL)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return h;
}

uint64_t fnv1a(const std::string& s, uint64_t h) { return fnv1a(s.data(), s.size(), h); }

// Returns false when the file cannot be opened and then leaves out untouched, so callers that
// ignore the result work on with their empty string. Binary mode keeps the bytes exact for hashing
// and copying.
bool readFile(const std::string& path, std::string& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        return false;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

// Writes only when the bytes differ, so unchanged outputs keep their times.
bool writeIfChanged(const std::string& path, const std::string& bytes)
{
    std::string old;
    // An old file that cannot be read counts as different. Folders are created only after this
    // test, when there is something to write.
    if (readFile(path, old) && old == bytes) {
        return true;
    }
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// Writes the value without white space, so reformatting an inventory file does not change the
// hashes. Reordering members does, because RapidJSON keeps them in the order they were read.
std::string compact(const Value& v)
{
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    v.Accept(w);
    return buf.GetString();
}

std::string hex(uint64_t v)
{
    // Sixteen digits and the terminator. Zero padding gives the stamps a fixed length.
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

// A missing member and one that is not a string both give an empty string, which callers treat as
// absent. The value must be a JSON object, as FindMember asserts that.
std::string getString(const Value& v, const char* key)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// Accepts two integers from 1 to 4096. Use w and h only after true: without a well-formed array
// they are left unset, and with [0, 5] they are written although the result is false.
bool getSize(const Value& v, int& w, int& h)
{
    auto it = v.FindMember("size");
    if (it == v.MemberEnd() || !it->value.IsArray() || it->value.Size() != 2 || !it->value[0].IsInt() ||
        !it->value[1].IsInt()) {
        return false;
    }
    w = it->value[0].GetInt();
    h = it->value[1].GetInt();
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

enum class Kind { Sheet, Picture, Layout, Sound, Copy };

// The entry pointer refers into a document owned by generate, so a job must not outlive it. For a
// sheet outputs holds the plist and then the texture; the other kinds have one output. The stamp
// file takes its name from outputs[0].
struct Job {
    Kind kind;
    const Value* entry;
    std::string origin;               // the inventory file, for messages
    std::vector<std::string> outputs; // relative to the output folder; outputs[0] names the job
    std::string source;               // copies: the file copied
    uint64_t hash = 0;
};

// Shared by the worker threads, which add messages through fail under logMutex. The plain reads of
// errors in generate happen while no worker is running.
struct Context {
    explicit Context(const Options& o) : options(o) {}
    const Options& options;
    uint64_t fingerprint = 0;
    std::mutex logMutex;
    std::string errors;
    void fail(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(logMutex);
        errors += what;
        // The run functions often return text that already ends in a newline; this avoids blank
        // lines between messages.
        if (!what.empty() && what.back() != '\n') {
            errors += '\n';
        }
    }
};

// Hashes the running executable on top of the format version, so a rebuilt generator with
// different bytes makes the existing stamps stale. Where /proc/self/exe cannot be read, the
// version string alone has to do that.
uint64_t generatorFingerprint()
{
    std::string exe;
    if (readFile("/proc/self/exe", exe)) {
        return fnv1a(exe, fnv1a(std::string(kFormatVersion), 1469598103934665603ULL));
    }
    return fnv1a(std::string(kFormatVersion), 1469598103934665603ULL);
}

// Returns a new surface that the caller must destroy. It starts fully transparent and stays so
// when the entry has no "draw" member. Text put into error does not stop the surface from being
// returned.
cairo_surface_t* drawEntry(const Value& entry, int w, int h, std::string& error)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    auto draw = entry.FindMember("draw");
    if (draw != entry.MemberEnd()) {
        paint(cr, draw->value, error);
    }
    cairo_destroy(cr);
    // Finishes pending drawing, so that code reading the pixel memory directly sees the final
    // picture.
    cairo_surface_flush(s);
    return s;
}

// Draws and trims the frames, packs them and writes texture and plist. A frame that reports an
// error does not end the job, so one run gathers the messages of several frames; the returned text
// then keeps the worker from writing a stamp.
std::string runSheet(const Job& job, const std::string& out)
{
    const Value& e = *job.entry;
    std::string error;
    std::vector<AtlasFrame> frames;
    for (const Value& f : e["frames"].GetArray()) {
        AtlasFrame a;
        a.name = getString(f, "name");
        // The result can be ignored, because generate stops before the jobs run if a frame has no
        // valid size.
        getSize(f, a.sourceWidth, a.sourceHeight);
        std::string err;
        a.picture = drawEntry(f, a.sourceWidth, a.sourceHeight, err);
        if (!err.empty()) {
            error += a.name + ": " + err;
        }
        // Cropped straight away, so a big sheet never holds all its full-size frames at once.
        trimFrame(a);
        frames.push_back(a);
    }
    int maxWidth = e.HasMember("maxWidth") && e["maxWidth"].IsInt() ? e["maxWidth"].GetInt() : 2048;
    cairo_surface_t* atlas = packAtlas(frames, maxWidth, error);
    // Without an atlas neither file is written. The frames' pictures are released below in both
    // cases.
    if (atlas != nullptr) {
        std::string texturePath = out + "/" + job.outputs[1];
        fs::create_directories(fs::path(texturePath).parent_path());
        std::string err = writeImage(atlas, texturePath);
        error += err.empty() ? "" : err + "\n";
        // The texture is passed by file name alone, without its folder; contactSheet joins the
        // name it finds in a plist to the plist's own folder.
        std::string list = plistText(frames, cairo_image_surface_get_width(atlas),
                                     cairo_image_surface_get_height(atlas),
                                     fs::path(job.outputs[1]).filename().string());
        if (!writeIfChanged(out + "/" + job.outputs[0], list)) {
            error += "cannot write " + job.outputs[0] + "\n";
        }
        cairo_surface_destroy(atlas);
    }
    for (AtlasFrame& f : frames) {
        cairo_surface_destroy(f.picture);
    }
    return error;
}

// The size was checked when the job was made. A drawing error still leaves a picture on disk, but
// the returned text prevents the stamp.
std::string runPicture(const Job& job, const std::string& out)
{
    const Value& e = *job.entry;
    int w = 0, h = 0;
    getSize(e, w, h);
    std::string error;
    cairo_surface_t* s = drawEntry(e, w, h, error);
    std::string path = out + "/" + job.outputs[0];
    fs::create_directories(fs::path(path).parent_path());
    // Matters for .jpg and .jpeg names; writeImage does not use it for PNG.
    int quality = e.HasMember("quality") && e["quality"].IsInt() ? e["quality"].GetInt() : 90;
    std::string err = writeImage(s, path, quality);
    cairo_surface_destroy(s);
    return error + (err.empty() ? "" : err + "\n");
}

// Writes the "layout" member again with one space of indent and a final newline. A change to the
// entry that leaves this text the same makes the job run but does not touch the output's time.
std::string runLayout(const Job& job, const std::string& out)
{
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 1);
    (*job.entry)["layout"].Accept(w);
    std::string text = std::string(buf.GetString()) + "\n";
    return writeIfChanged(out + "/" + job.outputs[0], text) ? "" : "cannot write " + job.outputs[0] + "\n";
}

std::string runSound(const Job& job, const std::string& out)
{
    const Value& e = *job.entry;
    std::string error;
    // One variable serves both calls, so the samples are encoded at the rate given to the
    // synthesiser.
    int rate = 44100;
    std::vector<float> samples = synthesise(e["recipe"], rate, error);
    int kbps = e.HasMember("kbps") && e["kbps"].IsInt() ? e["kbps"].GetInt() : 64;
    std::string path = out + "/" + job.outputs[0];
    fs::create_directories(fs::path(path).parent_path());
    std::string err = writeMp3(samples, rate, kbps, path);
    return error + (err.empty() ? "" : err + "\n");
}

// Reads the source again instead of keeping the bytes that were hashed. The staleness test ignores
// a failed read and hashes empty bytes, so the message about an unreadable source comes from here.
std::string runCopy(const Job& job, const std::string& out)
{
    std::string bytes;
    if (!readFile(job.source, bytes)) {
        return "cannot read " + job.source + "\n";
    }
    return writeIfChanged(out + "/" + job.outputs[0], bytes) ? "" : "cannot write " + job.outputs[0] + "\n";
}

// Walks the widget tree depth first, a widget's own pictures before those of its children. The
// collected pointers refer into the layout's document. Values that are not objects are passed
// over, so they are not checked later.
void collectPictures(const Value& widget, std::vector<const Value*>& pics)
{
    if (!widget.IsObject()) {
        return;
    }
    for (const char* key : {"image", "normal", "pressed", "disabled"}) {
        auto it = widget.FindMember(key);
        if (it != widget.MemberEnd() && it->value.IsObject()) {
            pics.push_back(&it->value);
        }
    }
    auto kids = widget.FindMember("children");
    if (kids != widget.MemberEnd() && kids->value.IsArray()) {
        for (const Value& c : kids->value.GetArray()) {
            collectPictures(c, pics);
        }
    }
}

} // namespace

// An empty or flawed inventory returns 1 before an output is written. Errors from the jobs come
// later: the other jobs, the cleaning and the manifest still go ahead, and the result is 1 at the
// end.
int generate(const Options& options)
{
    auto started = std::chrono::steady_clock::now();
    Context ctx(options);
    ctx.fingerprint = generatorFingerprint();

    std::vector<std::string> files;
    std::error_code ec;
    // With an error code a missing folder does not throw; it sets ec, and the test below reports
    // it.
    for (const auto& de : fs::directory_iterator(options.in + "/inventory", ec)) {
        if (de.path().extension() == ".json") {
            files.push_back(de.path().string());
        }
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "contentgen: no inventory files in %s/inventory\n", options.in.c_str());
        return 1;
    }
    // Directory order is unspecified. Sorting fixes the job order, the manifest order and which
    // file is named as the first owner in a clash.
    std::sort(files.begin(), files.end());

    // The jobs point into these documents, so docs has to live until the manifest has been built.
    std::vector<std::unique_ptr<Document>> docs;
    std::vector<Job> jobs;
    std::map<std::string, std::string> outputOwner;                 // output -> inventory file
    std::map<std::string, std::string> frameSheet;                  // frame -> sheet
    std::map<std::string, std::set<std::string>> sheetFrames;       // sheet -> frames
    std::map<std::string, std::pair<int, int>> pictureSizes;        // picture file -> size
    auto claim = [&](const std::string& output, const std::string& origin) {
        // emplace leaves an existing owner in place, so a second claim is reported against the
        // first, also when both come from one inventory file.
        auto [it, fresh] = outputOwner.emplace(output, origin);
        if (!fresh) {
            ctx.fail(origin + ": output " + output + " is already made by " + it->second);
        }
    };

    for (const std::string& path : files) {
        std::string text;
        readFile(path, text);
        auto doc = std::make_unique<Document>();
        doc->Parse(text.c_str());
        std::string origin = fs::path(path).filename().string();
        // A file that could not be read arrives here as empty text and fails to parse. The loop
        // goes on after a fault, so one run can report several.
        if (doc->HasParseError() || !doc->IsObject()) {
            ctx.fail(origin + ": not a JSON object");
            continue;
        }
        const Document& entries = *doc;
        auto list = [&](const char* key) -> const Value* {
            auto it = entries.FindMember(key);
            return it != entries.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
        };
        if (const Value* sheets = list("sheets")) {
            for (const Value& s : sheets->GetArray()) {
                std::string plist = getString(s, "plist");
                std::string texture = getString(s, "texture");
                if (texture.empty() && plist.size() > 6) {
                    // Six is the length of ".plist": "ui/menu.plist" gives "ui/menu.png".
                    texture = plist.substr(0, plist.size() - 6) + ".png";
                }
                // HasMember must come before the subscript, because RapidJSON asserts when a
                // subscripted member is missing.
                if (plist.empty() || !s.HasMember("frames") || !s["frames"].IsArray() || s["frames"].Empty()) {
                    ctx.fail(origin + ": sheet without plist name or frames");
                    continue;
                }
                for (const Value& f : s["frames"].GetArray()) {
                    std::string name = getString(f, "name");
                    int w, h;
                    if (name.empty() || !getSize(f, w, h)) {
                        ctx.fail(origin + ": " + plist + ": frame '" + name + "' without a valid name and size");
                        continue;
                    }
                    // Frame names must be unique across the sheets of the whole inventory, not
                    // just within one. The first sheet keeps the name and later uses are reported.
                    auto [it, fresh] = frameSheet.emplace(name, plist);
                    if (!fresh) {
                        ctx.fail(origin + ": frame " + name + " is in both " + it->second + " and " + plist);
                    }
                    sheetFrames[plist].insert(name);
                }
                claim(plist, origin);
                claim(texture, origin);
                // The order of the two outputs matters: runSheet and the manifest take the texture
                // from outputs[1].
                jobs.push_back({Kind::Sheet, &s, origin, {plist, texture}, "", 0});
            }
        }
        if (const Value* pictures = list("pictures")) {
            for (const Value& p : pictures->GetArray()) {
                std::string file = getString(p, "file");
                int w, h;
                if (file.empty() || !getSize(p, w, h)) {
                    ctx.fail(origin + ": picture '" + file + "' without a valid file name and size");
                    continue;
                }
                pictureSizes[file] = {w, h};
                claim(file, origin);
                jobs.push_back({Kind::Picture, &p, origin, {file}, "", 0});
            }
        }
        if (const Value* layouts = list("layouts")) {
            for (const Value& l : layouts->GetArray()) {
                std::string file = getString(l, "file");
                if (file.empty() || !l.HasMember("layout") || !l["layout"].IsObject()) {
                    ctx.fail(origin + ": layout '" + file + "' without file name or layout");
                    continue;
                }
                claim(file, origin);
                jobs.push_back({Kind::Layout, &l, origin, {file}, "", 0});
            }
        }
        if (const Value* sounds = list("sounds")) {
            for (const Value& s : sounds->GetArray()) {
                std::string file = getString(s, "file");
                if (file.empty() || !s.HasMember("recipe") || !s["recipe"].IsObject()) {
                    ctx.fail(origin + ": sound '" + file + "' without file name or recipe");
                    continue;
                }
                claim(file, origin);
                jobs.push_back({Kind::Sound, &s, origin, {file}, "", 0});
            }
        }
        if (const Value* copies = list("copies")) {
            for (const Value& c : copies->GetArray()) {
                std::string from = getString(c, "from");
                std::string to = getString(c, "to");
                if (from.empty() || to.empty()) {
                    ctx.fail(origin + ": copy without from or to");
                    continue;
                }
                // An absolute path is used as it stands, another is taken from the input folder:
                // with in = "content", "texts/a.txt" becomes "content/texts/a.txt".
                std::string source = from[0] == '/' ? from : options.in + "/" + from;
                claim(to, origin);
                jobs.push_back({Kind::Copy, &c, origin, {to}, source, 0});
            }
        }
        // Moves just the owning pointer. The document stays where it is, so the entry pointers
        // already in jobs remain valid.
        docs.push_back(std::move(doc));
    }

    // Every picture a layout names must exist: frames in one of the layout's own sheets, files among the pictures.
    for (const Job& job : jobs) {
        // This check waits until the inventory files have been read, since a layout may name a
        // sheet or picture from a file that sorts after its own.
        if (job.kind != Kind::Layout) {
            continue;
        }
        const Value& layout = (*job.entry)["layout"];
        std::set<std::string> frames;
        if (layout.HasMember("sheets") && layout["sheets"].IsArray()) {
            for (const Value& s : layout["sheets"].GetArray()) {
                if (s.IsString()) {
                    if (!sheetFrames.count(s.GetString())) {
                        ctx.fail(job.origin + ": " + job.outputs[0] + " loads unknown sheet " + s.GetString());
                    }
                    const auto& f = sheetFrames[s.GetString()];
                    frames.insert(f.begin(), f.end());
                }
            }
        }
        std::vector<const Value*> pics;
        if (layout.HasMember("root")) {
            collectPictures(layout["root"], pics);
        }
        for (const Value* pic : pics) {
            std::string frame = getString(*pic, "frame");
            std::string file = getString(*pic, "file");
            // Either name may be absent. A frame counts only if a sheet listed by this layout
            // holds it; being in some other sheet is not enough.
            if (!frame.empty() && !frames.count(frame)) {
                ctx.fail(job.origin + ": " + job.outputs[0] + " uses frame " + frame + " from none of its sheets");
            }
            if (!file.empty() && !pictureSizes.count(file)) {
                ctx.fail(job.origin + ": " + job.outputs[0] + " uses unknown picture file " + file);
            }
        }
    }
    if (!ctx.errors.empty()) {
        std::fprintf(stderr, "%s", ctx.errors.c_str());
        return 1;
    }

    // Decide what is stale.
    std::vector<Job*> todo;
    for (Job& job : jobs) {
        // The hash covers the generator and the entry's own text, so a change in either makes the
        // job stale. A copy entry merely names its source, so the source's bytes are added below.
        uint64_t h = fnv1a(compact(*job.entry), ctx.fingerprint);
        if (job.kind == Kind::Copy) {
            std::string bytes;
            readFile(job.source, bytes);
            h = fnv1a(bytes, h);
        }
        job.hash = h;
        if (!options.only.empty()) {
            bool wanted = false;
            for (const std::string& o : job.outputs) {
                // A plain substring test on the output paths. A match on a sheet's plist or on its
                // texture selects the whole job, as both are made together.
                wanted = wanted || o.find(options.only) != std::string::npos;
            }
            if (!wanted) {
                continue;
            }
        }
        std::string stamp;
        // With force set the stamp is not even read. A missing stamp file leaves fresh false as
        // well.
        bool fresh = !options.force && readFile(options.out + "/.stamps/" + job.outputs[0] + ".hash", stamp) &&
                     stamp == hex(h);
        for (const std::string& o : job.outputs) {
            // A matching stamp is not enough: deleting just the texture of a sheet makes the sheet
            // stale again.
            fresh = fresh && fs::exists(options.out + "/" + o);
        }
        if (!fresh) {
            todo.push_back(&job);
        }
    }

    std::atomic<size_t> next{0};
    auto worker = [&]() {
        // The atomic counter hands an index to one thread only. With three jobs and two threads,
        // they take 0 and 1, whoever finishes first takes 2, and larger numbers end the loops. The
        // list must not change while the pool runs, so it is sorted before the threads start.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Job& job = *todo[i];
            std::string err;
            switch (job.kind) {
            case Kind::Sheet: err = runSheet(job, options.out); break;
            case Kind::Picture: err = runPicture(job, options.out); break;
            case Kind::Layout: err = runLayout(job, options.out); break;
            case Kind::Sound: err = runSound(job, options.out); break;
            case Kind::Copy: err = runCopy(job, options.out); break;
            }
            if (!err.empty()) {
                ctx.fail(job.origin + ": " + job.outputs[0] + ": " + err);
                continue;
            }
            // Comes after the outputs, so a run broken off halfway leaves no new stamp for an
            // unfinished job. A failed job skips this line too.
            writeIfChanged(options.out + "/.stamps/" + job.outputs[0] + ".hash", hex(job.hash));
            if (options.verbose) {
                // The lock that guards the errors also keeps lines from different threads apart.
                std::lock_guard<std::mutex> lock(ctx.logMutex);
                std::printf("made %s\n", job.outputs[0].c_str());
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is made
    // sure of.
    int n = options.threads > 0 ? options.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Big sheets first so that the slowest jobs do not start last.
    std::stable_sort(todo.begin(), todo.end(), [](const Job* a, const Job* b) {
        auto weight = [](const Job* j) {
            // A sheet of 20 frames weighs 120, a sound 50, the rest 0; the added 100 puts even a
            // one-frame sheet before the sounds. The stable sort keeps inventory order among
            // equals.
            return j->kind == Kind::Sheet ? static_cast<int>((*j->entry)["frames"].Size()) + 100
                                          : j->kind == Kind::Sound ? 50 : 0;
        };
        return weight(a) > weight(b);
    });
    std::vector<std::thread> pool;
    for (int i = 0; i < n; ++i) {
        pool.emplace_back(worker);
    }
    for (std::thread& t : pool) {
        // From here on the main thread is alone again and may use the errors and the files without
        // a lock.
        t.join();
    }

    // Outputs made by an earlier run whose inventory entry has gone are removed, with their stamps; only files
    // this generator listed as its own are ever deleted.
    if (options.only.empty()) {
        std::string listPath = options.out + "/.stamps/outputs.txt";
        std::string previous;
        if (readFile(listPath, previous)) {
            std::istringstream lines(previous);
            std::string line;
            while (std::getline(lines, line)) {
                // The list was written by the previous full run. Lines still claimed in the
                // inventory are kept, including those of jobs that failed just now.
                if (!line.empty() && !outputOwner.count(line)) {
                    fs::remove(options.out + "/" + line, ec);
                    // A texture has no stamp of its own, so for its line this finds nothing, which
                    // is not an error.
                    fs::remove(options.out + "/.stamps/" + line + ".hash", ec);
                }
            }
        }
        std::string current;
        // The map is sorted by path, so the list comes out the same for the same outputs and is
        // not rewritten without need.
        for (const auto& [output, origin] : outputOwner) {
            current += output + "\n";
        }
        writeIfChanged(listPath, current);
    }

    // The manifest lists everything made, for tests and for the program's own checks.
    Document manifest(rapidjson::kObjectType);
    auto& alloc = manifest.GetAllocator();
    Value sheets(rapidjson::kArrayType), pictures(rapidjson::kArrayType), layouts(rapidjson::kArrayType),
        sounds(rapidjson::kArrayType), copies(rapidjson::kArrayType);
    size_t frameCount = 0;
    for (const Job& job : jobs) {
        // Given the allocator, RapidJSON copies the text. Adding the value to an object or array
        // below moves it and leaves name null, so a case may use it once.
        Value name(job.outputs[0].c_str(), alloc);
        switch (job.kind) {
        case Kind::Sheet: {
            Value s(rapidjson::kObjectType);
            s.AddMember("plist", name, alloc);
            s.AddMember("texture", Value(job.outputs[1].c_str(), alloc), alloc);
            Value fr(rapidjson::kArrayType);
            for (const Value& f : (*job.entry)["frames"].GetArray()) {
                Value o(rapidjson::kObjectType);
                o.AddMember("name", Value(f["name"].GetString(), alloc), alloc);
                // Copies the size with the manifest's allocator, since the original belongs to the
                // inventory document.
                o.AddMember("size", Value(f["size"], alloc), alloc);
                fr.PushBack(o, alloc);
                ++frameCount;
            }
            s.AddMember("frames", fr, alloc);
            sheets.PushBack(s, alloc);
            break;
        }
        case Kind::Picture: {
            Value p(rapidjson::kObjectType);
            p.AddMember("file", name, alloc);
            p.AddMember("size", Value((*job.entry)["size"], alloc), alloc);
            pictures.PushBack(p, alloc);
            break;
        }
        case Kind::Layout: layouts.PushBack(name, alloc); break;
        case Kind::Sound: sounds.PushBack(name, alloc); break;
        case Kind::Copy: copies.PushBack(name, alloc); break;
        }
    }
    // Must be read before the AddMember calls, which move the arrays out and leave null values
    // that have no size.
    size_t sheetCount = sheets.Size(), pictureCount = pictures.Size(), layoutCount = layouts.Size(),
           soundCount = sounds.Size(), copyCount = copies.Size();
    manifest.AddMember("sheets", sheets, alloc);
    manifest.AddMember("pictures", pictures, alloc);
    manifest.AddMember("layouts", layouts, alloc);
    manifest.AddMember("sounds", sounds, alloc);
    manifest.AddMember("copies", copies, alloc);
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 1);
    manifest.Accept(w);
    writeIfChanged(options.out + "/content-manifest.json", std::string(buf.GetString()) + "\n");

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("contentgen: %zu sheets (%zu frames), %zu pictures, %zu layouts, %zu sounds, %zu copies; "
                "%zu made, %zu up to date, %.2f s\n",
                sheetCount, frameCount, pictureCount, layoutCount, soundCount, copyCount, todo.size(),
                jobs.size() - todo.size(), seconds);
    // The earlier test caught faults in the inventory; this one catches what the workers reported.
    if (!ctx.errors.empty()) {
        std::fprintf(stderr, "%s", ctx.errors.c_str());
        return 1;
    }
    return 0;
}

} // namespace contentgen
