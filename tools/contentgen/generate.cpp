/*
 * Builds the content folder from three parameter files and the source tree. Text is copied first,
 * then models and textures are written and also kept in memory, because the thumbnail jobs draw
 * from those in-memory sets. Interface pictures, sounds and thumbnails are queued as jobs and run
 * together. Clean-up follows, judging files by their write times, so it has to come after
 * everything that writes into the generated folders. Previews are optional and come last. Each
 * step reports failure by returning false with a message in a shared error string, which ends the
 * run.
 */
#include "tools/contentgen/generate.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "tools/contentgen/copy_text.hpp"
#include "tools/contentgen/jobs.hpp"
#include "tools/contentgen/preview.hpp"
#include "tools/contentgen/sounds.hpp"
#include "tools/contentgen/textures.hpp"
#include "tools/contentgen/thumbnails.hpp"
#include "tools/contentgen/ui_art.hpp"

namespace cg {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Parse errors are caught here rather than in generateContent so that the message can name the
// file.
bool readJson(const fs::path& p, json& out, std::string& error) {
    std::ifstream f(p);
    if (!f) {
        error = "cannot read " + p.string();
        return false;
    }
    try {
        out = json::parse(f);
    } catch (const std::exception& e) {
        error = p.string() + ": " + e.what();
        return false;
    }
    return true;
}

bool png(const Image& img, const fs::path& p, std::string& error) {
    std::error_code ec;
    // A failure here is not reported by itself; it shows up as a failed write on the next line.
    fs::create_directories(p.parent_path(), ec);
    if (writePng(img, p.string())) return true;
    error = "cannot write " + p.string();
    return false;
}

// The resource is a path below out without extension, and the picture is expected beside it under
// the same name. An output stream makes no folders, so callers write the picture with png first,
// which creates them.
bool material(const fs::path& out, const std::string& resource, const std::string& shader, std::string& error) {
    const json m = {{"shader", shader}, {"mainTexture", resource}};
    // Always written, so its time marks it as made by this run.
    std::ofstream f(out / (resource + ".mat.json"), std::ios::trunc);
    f << m.dump(1) << "\n";
    if (f) return true;
    error = "cannot write " + (out / (resource + ".mat.json")).string();
    return false;
}

bool writeModels(const fs::path& out, const json& garments, const json& modelParams, const Body& body, ModelSet& set,
                 std::string& error) {
    const fs::path fbx = out / "FBX";
    fs::create_directories(fbx);
    // The garment jobs below hold references to this local, so they have to be finished before the
    // function returns.
    const IdleMotion idle = IdleMotion::fromParams(modelParams);
    set.warp = body.figure();
    set.bodyParts = buildFittedParts(body);
    set.pedestal = buildPedestal(modelParams);
    if (!writeBodyModels(set, modelParams, idle, fbx.string(), error)) return false;
    std::vector<Job> jobs;
    for (const auto& m : garments["models"]) {
        const std::string name = m.at("name").get<std::string>();
        // The entry is made on this thread, before any job starts, so the jobs only fill their own
        // geometry and never change the map itself.
        GarmentGeometry* g = &set.garments[name];   // map nodes stay put while jobs fill them
        jobs.push_back([&body, &modelParams, &idle, &set, fbx, name, m, g](std::string& e) {
            *g = buildFittedGarment(body, m, modelParams);
            return writeGarmentModel(name, *g, idle, fbx.string(), e);
        });
    }
    // Past this point set.garments is complete, which the thumbnails and previews rely on.
    if (!runJobs(jobs, error)) return false;
    for (const auto& p : garments["placeholders"])
        if (!writePlaceholder(p.at("name").get<std::string>(), fbx.string(), error)) return false;
    // Unchanged clips keep their old times. That is harmless only because removeStale does not
    // look into Clips; adding that folder there would delete them.
    if (!writeIfChanged(out / "Clips/Devojka_Idle.json", bodyIdleClip(idle, bodyPartNames(), holderPoints(modelParams, set.warp)).dump(1) + "\n") ||
        !writeIfChanged(out / "Clips/Odeca_Idle.json", garmentIdleClip(idle).dump(1) + "\n")) {
        error = "cannot write the idle clips";
        return false;
    }
    return true;
}

bool writeTextures(const fs::path& out, const json& garments, TextureBank& tex, std::string& error) {
    for (const auto& f : garments["fabrics"]) {
        const std::string name = f.at("name").get<std::string>();
        // The pattern defaults to the fabric's own name, so an entry needs the key only to reuse a
        // pattern under another name.
        if (!fabricTexture(f.value("pattern", name), tex.fabrics[name], error)) {
            error = "garments.json: fabric \"" + name + "\": " + error;
            return false;
        }
        if (!png(tex.fabrics[name], out / "GenTextures" / (name + ".png"), error)) return false;
    }
    for (const auto& e : garments["eyes"]) {
        const auto& c = e.at("iris");
        const std::string name = e.at("name").get<std::string>();
        tex.cosmetics[name] = eyeTexture({c[0].get<float>(), c[1].get<float>(), c[2].get<float>()});
        if (!png(tex.cosmetics[name], out / "SminkaTexture" / (name + ".png"), error)) return false;
    }
    for (const auto& e : garments["makeup"]) {
        const std::string name = e.at("name").get<std::string>();
        // Eyes and makeup share one map and one folder, so a makeup entry named like an eye would
        // replace it.
        tex.cosmetics[name] = makeupDecal(e);
        if (!png(tex.cosmetics[name], out / "SminkaTexture" / (name + ".png"), error)) return false;
    }
    tex.face = faceTexture();
    if (!png(tex.face, out / "FBX/Devojka_Lice.png", error)) return false;
    // Testing with count first keeps operator[] from adding an empty entry when garments.json has
    // no such eye. The fallback is only written to the file and does not enter the bank.
    const auto& eye = tex.cosmetics.count("Oci_Smedje") ? tex.cosmetics["Oci_Smedje"] : eyeTexture({0.4f, 0.25f, 0.12f});
    return png(eye, out / "FBX/Devojka_Oci.png", error);
}

// Nothing is drawn here, only queued. The parameters are read now, so a malformed entry throws
// before any of these jobs has run.
void interfaceJobs(const fs::path& out, const json& ui, std::vector<Job>& jobs) {
    auto picture = [&jobs, out](std::function<Image()> draw, std::string res, std::string shader) {
        // Everything is captured by value because the job runs after this function and its locals
        // are gone. The order matters too: png makes the folder that material writes into.
        jobs.push_back([=](std::string& error) { return png(draw(), out / (res + ".png"), error) && material(out, res, shader, error); });
    };
    const auto& icons = ui["icons"];
    for (const auto& n : icons["names"]) {
        const std::string name = n.get<std::string>();
        const int size = icons.value("size", 128);
        picture([=] { return drawIcon(name, size); }, icons.value("folder", "UI") + "/" + name, icons.value("shader", "UnlitTransparent"));
    }
    const auto& flags = ui["flags"];
    for (const auto& c : flags["codes"]) {
        const std::string code = c.get<std::string>();
        const int w = flags.value("width", 128), h = flags.value("height", 88);
        // With the default folder, code XX gives UI/flagXX.png and UI/flagXX.mat.json.
        picture([=] { return drawFlag(code, w, h); }, flags.value("folder", "UI") + "/flag" + code, flags.value("shader", "UnlitTransparent"));
    }
    const auto& panels = ui["panels"];
    for (const auto& [name, size] : panels["names"].items()) {
        const int w = size[0].get<int>(), h = size[1].get<int>();
        // Lambdas cannot capture a structured binding before C++20, so the job gets a plain copy.
        const std::string n = name;
        picture([=] { return drawPanel(n, w, h); }, panels.value("folder", "UI") + "/" + name, panels.value("shader", "UnlitTransparent"));
    }
    const auto& bgs = ui["backgrounds"];
    for (const auto& b : bgs["names"]) {
        const std::string name = b.get<std::string>();
        const int w = bgs.value("width", 1024), h = bgs.value("height", 576);
        picture([=] { return drawBackground(name, w, h); }, bgs.value("folder", "Backgrounds") + "/" + name, bgs.value("shader", "Unlit"));
    }
    const auto& snd = ui["sounds"];
    const int rate = snd.value("rate", 22050);
    // Sound jobs do not go through png, so their folder is made once here, before any of them
    // runs.
    fs::create_directories(out / snd.value("folder", "Sounds"));
    for (const auto& n : snd["names"]) {
        const std::string name = n.get<std::string>();
        const fs::path p = out / snd.value("folder", "Sounds") / (name + ".wav");
        jobs.push_back([=](std::string& error) {
            // The same rate goes to both calls, so that the samples and the file agree on the
            // speed.
            if (writeWav(synthesise(name, rate), rate, p.string())) return true;
            error = "cannot write " + p.string();
            return false;
        });
    }
}

// The jobs keep references to body, set and tex, so these must be filled already and must outlive
// the run of the jobs. The rest is copied into each job.
bool thumbnailJobs(const fs::path& source, const fs::path& out, const json& ui, const Body& body, const ModelSet& set,
                   const TextureBank& tex, std::vector<Job>& jobs, std::string& error) {
    const fs::path catalog = source / "XML/FinishSingleApp1.xml";
    if (!fs::exists(catalog)) {
        std::fprintf(stderr, "contentgen: warning: %s is missing; no thumbnails made\n", catalog.string().c_str());
        // A missing catalogue is not an error. Thumbnails from an earlier run then count as stale,
        // and removeStale deletes those that the source tree does not hold.
        return true;
    }
    std::vector<CatalogItem> items;
    if (!readCatalog(catalog.string(), items, error)) return false;
    const int size = ui["thumbnails"].value("size", 128);
    const std::string folder = ui["thumbnails"].value("folder", "ThumbMaterial");
    const std::string shader = ui["thumbnails"].value("shader", "Unlit");
    for (const auto& it : items) {
        const std::string res = folder + "/" + thumbnailResource(it.thumbnail);
        jobs.push_back([=, &body, &set, &tex](std::string& e) {
            return png(renderThumbnail(it, body, set, tex, size), out / (res + ".png"), e) && material(out, res, shader, e);
        });
    }
    return true;
}

// The pictures of a folder side by side (large ones reduced), read back from
// the files just written.
bool writeContactSheet(const fs::path& folder, int cell, const fs::path& file) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".png") files.push_back(e.path());
    // Directory order is unspecified; sorting gives the same sheet for the same files.
    std::sort(files.begin(), files.end());
    const int cols = 16;
    // Rounded up: 33 files give 48 / 16 = 3 rows. An empty folder gives 0, which the sheet size
    // below raises to one blank row.
    const int rows = int(files.size() + cols - 1) / cols;
    Image sheet(cols * cell, std::max(1, rows) * cell, vec4(0.8f, 0.8f, 0.8f, 1));
    for (size_t i = 0; i < files.size(); ++i) {
        Image img;
        if (!readPng(files[i].string(), img)) return false;
        // The smallest whole factor that fits the longer side into the cell: 1024 by 576 in a cell
        // of 128 gives 1151 / 128 = 8. Smaller pictures give 1 and keep their size.
        const int f = std::max(1, (std::max(img.w, img.h) + cell - 1) / cell);
        if (f > 1) img = img.downsample(f);
        sheet.blendOver(img, int(i % cols) * cell, int(i / cols) * cell);
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return writePng(sheet, file.string());
}

// These outfits are fixed here, not read from the parameter files, and are needed only when a
// preview folder is given.
std::vector<PreviewOutfit> previewOutfits() {
    return {{"default", {{"0_GEO_Kosa01", {0.35f, 0.2f, 0.1f}}, {"1_GEO_Odeca_Majica01", {0.95f, 0.95f, 0.95f}}, {"1_GEO_Odeca_Pantalone01", {0.2f, 0.25f, 0.45f}}, {"5_GEO_Cipele02", {0.95f, 0.95f, 0.95f}}}, "plain"},
            {"evening", {{"0_GEO_Kosa04", {0.15f, 0.1f, 0.08f}}, {"1_GEO_Odeca_Haljina04", {0.7f, 0.05f, 0.15f}}, {"5_GEO_Cipele01", {0.1f, 0.1f, 0.1f}}, {"7_GEO_Mindjuse04", {0.9f, 0.8f, 0.4f}}, {"7_GEO_Ogrlica04", {0.95f, 0.95f, 0.92f}}, {"4_GEO_Torba08", {0.85f, 0.7f, 0.3f}}}, "satin"},
            {"casual", {{"0_GEO_Kosa03", {0.85f, 0.65f, 0.35f}}, {"1_GEO_Odeca_Dzemper01", {0.9f, 0.6f, 0.7f}}, {"1_GEO_Odeca_Suknja04", {0.3f, 0.35f, 0.6f}}, {"5_GEO_Cipele04", {0.4f, 0.25f, 0.15f}}, {"8_GEO_Sesir01", {0.9f, 0.8f, 0.6f}}, {"4_GEO_Torba09", {0.6f, 0.3f, 0.2f}}}, "knit"},
            {"summer", {{"0_GEO_Kosa02", {0.2f, 0.12f, 0.08f}}, {"1_GEO_Odeca_Majica05", {1.0f, 0.85f, 0.3f}}, {"1_GEO_Odeca_Sorc01", {0.4f, 0.55f, 0.8f}}, {"5_GEO_Cipele05", {0.9f, 0.75f, 0.6f}}, {"8_GEO_Naocare02", {0.1f, 0.1f, 0.1f}}, {"4_GEO_Torba01", {0.95f, 0.9f, 0.8f}}}, "stripes"}};
}

// Files of the generated folders that this run did not write, and that are
// not committed text content either: left over from older parameters.
void removeStale(const fs::path& source, const fs::path& out, fs::file_time_type start) {
    // The list is fixed, while ui.json may name other folders for its pictures and sounds; files
    // there are not cleaned up.
    for (const char* folder : {"FBX", "GenTextures", "SminkaTexture", "ThumbMaterial", "UI", "Backgrounds", "Sounds"}) {
        std::error_code ec;
        if (!fs::is_directory(out / folder, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(out / folder, ec)) {
            if (!e.is_regular_file() || e.last_write_time() >= start) continue;
            const fs::path rel = fs::relative(e.path(), out);
            // Copied text that did not change keeps an old time, so age alone would condemn it;
            // its presence in the source tree spares it.
            if (fs::exists(source / rel)) continue;
            std::fprintf(stderr, "contentgen: removing stale %s\n", rel.string().c_str());
            fs::remove(e.path(), ec);
        }
    }
}

void logTime(const char* what, std::chrono::steady_clock::time_point& t) {
    const auto now = std::chrono::steady_clock::now();
    std::fprintf(stderr, "contentgen: %-12s %6.2f s\n", what, std::chrono::duration<double>(now - t).count());
    // Restarting the clock here makes the next call report only its own stage.
    t = now;
}

}  // namespace

bool generateContent(const GenerateOptions& o, std::string& error) {
    auto t = std::chrono::steady_clock::now();
    // File systems may store coarser times than the clock gives. A run starting at 10.7 s may see
    // its first file stamped 10.0; with start at 9.7 that file still counts as new. In return, a
    // leftover written within that last second survives until a later run.
    const auto start = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    json garments, modelParams, ui;
    if (!readJson(o.source / "params/garments.json", garments, error) || !readJson(o.source / "params/model.json", modelParams, error) ||
        !readJson(o.source / "params/ui.json", ui, error))
        return false;
    try {
        // Copied before anything is generated, so where both produce the same path the generated
        // file wins.
        if (!copyTextContent(o.source, o.out, error)) return false;
        const Body body(FigureWarp::fromParams(modelParams));
        ModelSet set;
        TextureBank tex;
        if (!writeModels(o.out, garments, modelParams, body, set, error)) return false;
        logTime("models", t);
        if (!writeTextures(o.out, garments, tex, error)) return false;
        std::vector<Job> jobs;
        interfaceJobs(o.out, ui, jobs);
        // Thumbnails join the interface jobs in one list. If the catalogue cannot be read, none of
        // the queued jobs run.
        if (!thumbnailJobs(o.source, o.out, ui, body, set, tex, jobs, error) || !runJobs(jobs, error)) return false;
        logTime("pictures", t);
        // Any earlier failure has returned by now, so a broken run deletes nothing. Running this
        // before the contact sheets also keeps leftover pictures out of them, since they show
        // whatever the folders hold.
        removeStale(o.source, o.out, start);
        // A cell of 136 leaves 8 pixels between icons of the default size 128, while default
        // thumbnails fill their cells exactly.
        if (!o.preview.empty() && (!writeContactSheet(o.out / "ThumbMaterial", 128, o.preview / "thumbnails.png") ||
                                   !writeContactSheet(o.out / "UI", 136, o.preview / "interface.png"))) {
            error = "cannot write the thumbnail sheet in " + o.preview.string();
            return false;
        }
        if (!o.preview.empty() && !writePreviews(o.preview, previewOutfits(), set, tex, modelParams)) {
            error = "cannot write the previews in " + o.preview.string();
            return false;
        }
    } catch (const std::exception& e) {
        error = std::string("a parameter file is malformed: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace cg
