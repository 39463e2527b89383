#pragma once
#include <functional>
#include <string>

namespace engine {

// Bit depths the GL view asks for when it makes its context.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

// The application the engine drives: the game derives from it and the engine calls it at
// launch, on pause and on resume. The last one constructed is the process-wide application.
class Application {
public:
    // Target platform codes. This build always reports Android: the game runs as the phone
    // build, never as the tablet family (code 5).
    enum class Platform { OS_WINDOWS = 0, OS_LINUX = 1, OS_MAC = 2, OS_ANDROID = 3, OS_IPHONE = 4, OS_IPAD = 5 };

    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The host is about to end the engine: release what holds engine objects while it still runs.
    virtual void applicationWillTerminate() {}
    // Sets the director's frame interval (through the handler the director installs).
    virtual void setAnimationInterval(double interval);
    static void setAnimationIntervalHandler(std::function<void(double)> handler);
    // Called before launching so the delegate can choose the GL context attributes.
    virtual void initGLContextAttrs() {}

    virtual LanguageType getCurrentLanguage();
    // Two-letter code ("en", "zh"): the one set with setLanguageCode, else from the LANG
    // environment variable, else "en".
    virtual const char* getCurrentLanguageCode();
    virtual Platform getTargetPlatform();
    // There is no browser to hand a link to here: logs the URL and reports false.
    virtual bool openURL(const std::string& url);
    virtual void applicationScreenSizeChanged(int newWidth, int newHeight) {}

    // initGLContextAttrs(), then applicationDidFinishLaunching(); its result.
    bool launch();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Tests and start-up: fixes the language code (empty text goes back to the environment).
    static void setLanguageCode(const std::string& code);

private:
    std::string _languageCode;
};

}  // namespace engine
