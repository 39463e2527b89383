#pragma once
#include <string>

#include "engine/2d/Node.h"

namespace engine::ui {
class Button;
}
class TapControlView;

// A two-state picture button (normal and clicked, plus a disabled look). Each state change
// replaces its button widget; clicking the normal state makes it clicked and tells its strip.
class TapToggle : public engine::Node {
public:
    static TapToggle* create(const std::string& normalPicture, const std::string& clickedPicture,
                             const std::string& disabledPicture);
    TapToggle(const std::string& normalPicture, const std::string& clickedPicture, const std::string& disabledPicture);
    virtual ~TapToggle();

    void setStatusNormal();
    void setStatusClicked();
    // A disabled toggle shows the disabled picture and takes no clicks.
    void setDisabledBtn();
    void setEnabledBtn();
    bool getIsDisabled() const { return _disabled; }

    bool isClicked() const { return _clicked; }
    engine::ui::Button* getButton() const { return _button; }
    TapControlView* getStrip() const { return _strip; }

private:
    friend class TapControlView;
    void showState(bool clicked);

    TapControlView* _strip = nullptr;
    engine::ui::Button* _button = nullptr;
    std::string _normalPicture;
    std::string _clickedPicture;
    std::string _disabledPicture;
    bool _disabled = false;
    bool _clicked = false;
};
