/*
 * Turns layout files or text into node trees, timelines or check reports. Text goes through
 * layout::parse, which fills a report and, when something is to be built, a description that
 * buildNode or buildTimeline makes into engine objects. The path versions read the file first and
 * then call the text versions, passing the path as the name used in log lines. Failures come back
 * as null, or as errors in the report.
 */
#include "engine/editor/LayoutReader.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/editor/LayoutBuilder.h"
#include "engine/editor/LayoutParser.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace engine::editor {

using layout::kLogTag;

namespace {

void logProblems(const std::string& source, const LayoutReport& report) {
    if (!report.errors.empty()) {
        // There is at least one error here, so the subtraction cannot wrap. Three errors print the
        // first one followed by "(and 2 more)".
        const size_t more = report.errors.size() - 1;
        ENGINE_LOG(Error, kLogTag, "cannot load layout %s: %s%s", source.c_str(), report.errors.front().c_str(),
                   more ? (" (and " + std::to_string(more) + " more)").c_str() : "");
    }
    // Keeps a bad file from flooding the log: 8 warnings give five lines and then "3 more
    // warnings".
    const size_t shown = std::min<size_t>(report.warnings.size(), 5);
    for (size_t i = 0; i < shown; ++i)
        ENGINE_LOG(Warn, kLogTag, "layout %s: %s", source.c_str(), report.warnings[i].c_str());
    if (report.warnings.size() > shown)
        ENGINE_LOG(Warn, kLogTag, "layout %s: %zu more warnings", source.c_str(), report.warnings.size() - shown);
}

// Reads the file; false (with a log line) when there is none.
bool readLayoutFile(const std::string& path, std::string* text) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = path.empty() ? "" : files->fullPathForFilename(path);
    if (full.empty()) {
        ENGINE_LOG(Error, kLogTag, "cannot load layout %s: no such file", path.c_str());
        return false;
    }
    *text = files->getStringFromFile(path);  // it resolves the name itself
    return true;
}

}  // namespace

LayoutReport LayoutReader::check(const std::string& text) {
    LayoutReport report;
    // With no description to fill, parse only checks, so nothing is built.
    layout::parse(text, report, nullptr);
    return report;
}

LayoutReport LayoutReader::checkFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = path.empty() ? "" : files->fullPathForFilename(path);
    if (full.empty()) {
        LayoutReport report;
        // A missing file becomes an ordinary error, so ok() is false for it just as for bad text.
        // Nothing is logged here.
        report.errors.push_back("no such file: " + path);
        return report;
    }
    return check(files->getStringFromFile(path));
}

Node* LayoutReader::createNodeFromString(const std::string& text, const std::string& source) {
    LayoutReport report;
    layout::LayoutDescription layout;
    const bool ok = layout::parse(text, report, &layout);
    // Comes before the test of ok, so that the warnings of a usable layout are logged too.
    logProblems(source, report);
    if (!ok) return nullptr;
    Node* root = layout::buildNode(layout.root);
    if (!root) {
        ENGINE_LOG(Error, kLogTag, "cannot load layout %s: its root could not be made", source.c_str());
        return nullptr;
    }
    // Percent sizes and pinned edges against the root's own size; users that resize the root
    // lay it out again.
    ui::Helper::doLayout(root);
    return root;
}

ActionTimeline* LayoutReader::createTimelineFromString(const std::string& text, const std::string& source) {
    LayoutReport report;
    layout::LayoutDescription layout;
    if (!layout::parse(text, report, &layout)) {
        // Logged on failure only: warnings about a text that parses are dropped here, while
        // createNodeFromString does log them.
        logProblems(source, report);
        return nullptr;
    }
    return layout::buildTimeline(layout);
}

Node* LayoutReader::createNode(const std::string& path) {
    std::string text;
    // Opened before the read and marked done only once a node exists, so either early failure
    // leaves it without done().
    AssetLoadNote note(path, "layout");
    if (!readLayoutFile(path, &text)) return nullptr;
    Node* node = createNodeFromString(text, path);
    if (node) note.done();
    return node;
}

ActionTimeline* LayoutReader::createTimeline(const std::string& path) {
    std::string text;
    AssetLoadNote note(path, "timeline");
    if (!readLayoutFile(path, &text)) return nullptr;
    ActionTimeline* timeline = createTimelineFromString(text, path);
    if (timeline) note.done();
    return timeline;
}

ui::Widget* LayoutReader::createWidget(const std::string& path) {
    Node* node = createNode(path);
    if (!node) return nullptr;
    // The root's kind is tested after the whole tree has been built, so a layout with another root
    // still costs a full load.
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (!widget) ENGINE_LOG(Error, kLogTag, "layout %s: its root is not a widget", path.c_str());
    return widget;
}

}  // namespace engine::editor
