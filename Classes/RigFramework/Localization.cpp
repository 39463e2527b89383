/*
 * Builds an ordered list of resource roots from the frame size, RESOLUTION_TYPE and the device's
 * language, and installs it in the engine's file lookup. The constructor does this once through
 * _initSearchPath; setSearchPaths and addSearchPath later combine the stored roots with sub-paths.
 * RESOLUTION_TYPE is read only while the roots are built, so it must be set before the first use,
 * and a later change needs another _initSearchPath.
 */
#include "Localization.h"

#include <cctype>

#include "RigResolution.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace rigFramework {

namespace {
const char* const kTag = "Localization";
const char* const kFonts = "fonts";

// The caller guarantees that from + count stays within the string. The cast to unsigned char is
// needed because isalpha is undefined for negative values.
bool letters(const std::string& s, size_t from, size_t count, bool lowerOnly) {
    for (size_t i = from; i < from + count; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (lowerOnly ? !(c >= 'a' && c <= 'z') : !std::isalpha(c)) return false;
    }
    return true;
}
}  // namespace

bool Localization::isValidLanguageCode(const std::string& code) {
    // Without a dash, find gives npos and substr then takes the whole string as the language.
    const size_t dash = code.find('-');
    const std::string lang = code.substr(0, dash);
    if (lang.size() < 2 || lang.size() > 3 || !letters(lang, 0, lang.size(), true)) return false;
    if (dash == std::string::npos) return true;
    // Exactly two letters must follow the first dash: "pt-BR" has length 5 = 2 + 3 and passes,
    // "zh-Hans" has 7 and fails. The length test comes first and keeps letters() within bounds.
    return code.size() == dash + 3 && letters(code, dash + 1, 2, false);
}

Localization::Localization() : _searchPath("res"), m_sDefaultPath("res-normal") { _initSearchPath(); }

void Localization::_initSearchPath() {
    _roots.clear();
    _searchPath = "res";

    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Size::ZERO;
    // Both conditions are needed; without a view the frame is zero and the normal folders are
    // chosen.
    const bool hd = (frame.width >= 2048.f || frame.height >= 2048.f) && RESOLUTION_TYPE == 1;

    std::string hdDefaultPath;
    std::string normalSpecialPath;
    if (hd) {
        _searchPath += "-hd";
        hdDefaultPath = _searchPath;
        normalSpecialPath = m_sDefaultPath;
    } else {
        _searchPath += "-normal";
    }

    engine::Application* app = engine::Application::getInstance();
    std::string code = app ? app->getCurrentLanguageCode() : "";
    ENGINE_LOG(Debug, kTag, "Localization::_initSearchPath() pLanuageCode =  %s", code.c_str());
    if (!code.empty() && !isValidLanguageCode(code)) {
        // The code becomes part of a folder name: nothing but a language code may get there.
        ENGINE_LOG(Error, kTag, "language code ignored: not a language code");
        code.clear();
    }

    // The order of the pushes is the order of the search. For "pt-BR" in HD the roots are
    // res-hd-pt-BR, res-hd, res-normal-pt-BR, res-normal, fonts; in normal resolution they are
    // res-normal-pt-BR, res-normal, fonts.
    if (!code.empty()) {
        _searchPath += "-" + code;
        _roots.push_back(_searchPath);
    }
    if (!normalSpecialPath.empty()) normalSpecialPath += "-" + code;
    ENGINE_LOG(Debug, kTag, "Localization::_initSearchPath() searchPath =  %s", _searchPath.c_str());
    if (!hdDefaultPath.empty()) {
        ENGINE_LOG(Debug, kTag, "Localization::_initSearchPath() hdDefaultLanuagePath = %s", hdDefaultPath.c_str());
        _roots.push_back(hdDefaultPath);
    }
    if (!normalSpecialPath.empty()) {
        ENGINE_LOG(Debug, kTag, "Localization::_initSearchPath() normalSpecialLanguagePath = %s",
                   normalSpecialPath.c_str());
        _roots.push_back(normalSpecialPath);
    }
    ENGINE_LOG(Debug, kTag, "Localization::_initSearchPath() m_sDefaultPath = %s", m_sDefaultPath.c_str());
    _roots.push_back(m_sDefaultPath);
    _roots.push_back(kFonts);

    engine::FileUtils::getInstance()->setSearchPaths(_roots);
}

void Localization::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> all;
    // Roots form the outer loop, so all sub-paths of a preferred root come before those of the
    // next one. A sub-path has to bring its own separator: "res-normal" and "/ui" give
    // "res-normal/ui".
    for (const std::string& root : _roots) {
        if (root == kFonts) continue;
        for (const std::string& p : paths) {
            all.push_back(root + p);
            ENGINE_LOG(Debug, kTag, "Localization::_initSearchPath() paths = %s", all.back().c_str());
        }
    }
    engine::FileUtils::getInstance()->setSearchPaths(all);
}

void Localization::addSearchPath(const std::string& path) {
    for (const std::string& root : _roots)
        if (root != kFonts) engine::FileUtils::getInstance()->addSearchPath(root + path);
}

}  // namespace rigFramework
