#pragma once
#include <string>
#include <vector>

#include "SingleTon.h"

namespace rigFramework {

// Chooses the folders the engine's file lookup searches by resolution class and the device's
// language: a language folder before the general one, HD before normal, "fonts" last. The game
// itself does not use it.
class Localization : public SingleTon<Localization> {
    friend class SingleTon<Localization>;

public:
    // Builds the roots and hands them to the file lookup as its whole list of search paths.
    void _initSearchPath();
    // Every given sub-path under every root but "fonts" (joined as they are), as the whole list.
    void setSearchPaths(const std::vector<std::string>& paths);
    // The sub-path under every root but "fonts", appended to the search paths.
    void addSearchPath(const std::string& path);

    const std::vector<std::string>& getResourceRoots() const { return _roots; }

    // Language codes look like "en", "zho" or "pt-BR"; anything else would reach the file paths.
    static bool isValidLanguageCode(const std::string& code);

protected:
    Localization();

private:
    std::string _searchPath;
    std::string m_sDefaultPath;
    std::vector<std::string> _roots;
};

}  // namespace rigFramework
