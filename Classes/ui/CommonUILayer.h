#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StudioLayer.h"
#include "engine/2d/Sprite.h"

namespace engine::ui {
class Button;
}

class HudPhoto;

// The HUD button layer of the hair salon and the achievement tower: the same layout and photo
// (HudPhoto) as UIButtonLayer, without a preview flag. Its photos button exists whenever a layout
// is loaded and its preview only slides that button up and down; it never changes the scene
// itself, and the navigation buttons are left to the scene's delegate. A finished save shows a
// system alert instead of the floating label and ad.
class CommonUILayer : public StudioLayer {
public:
    using Delegate = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType phase)>;

    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kRateUsLayout = "res/rateus_c.csb";
    static constexpr const char* kNextImage = "ui/public/button/btn_next.png";
    // The photos button's two places: below the screen, and up in preview.
    static constexpr float kPreviewY = 100.f;

    static CommonUILayer* create(const std::string& layout);
    virtual bool init(const std::string& layout);

    virtual std::vector<engine::Node*> getCaptureLayers() const;
    virtual void setCaptureLayers(std::vector<engine::Node*> layers);
    virtual engine::Sprite* getLogo() const { return _logo.get(); }
    virtual void setLogo(engine::Sprite* logo) { _logo = logo; }

    void setDelegate(const Delegate& delegate) { _delegate = delegate; }
    void playUIAction(const std::string& name, bool loop);
    void stopUIAction(const std::string& nodeName);

    void showPreview();
    void hidePreview();
    void startCapture();
    void showPhotoFrame();
    void hidePhotoFrame();
    void onSocialNeworkResult(int code);

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event) override;
    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;

    engine::ui::Button* getPhotosButton() const;
    HudPhoto* getPhoto() const { return _photo.get(); }

protected:
    CommonUILayer();
    ~CommonUILayer() override;
    void initPreview();

private:
    // Where the photos button rests below the screen: its height under the bottom edge.
    engine::Vec2 lowPoint() const;
    engine::Vec2 highPoint() const;

    std::unique_ptr<HudPhoto> _photo;
    Delegate _delegate;
    engine::RefPtr<engine::Sprite> _logo;
};
