#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StudioLayer.h"
#include "engine/2d/Sprite.h"

namespace engine {
class Action;
namespace ui {
class Button;
}
}  // namespace engine

class HudPhoto;

// The HUD button layer of the module and map scenes: a layout of navigation and utility buttons
// on its UI child layer. It does what every scene does alike (home, store, settings, rate-us,
// privacy, more games, the fold panel, the click sounds) and then hands each released button to
// the scene's delegate. With preview on (the module scenes) it also runs finishing, preview,
// photo, save and share (HudPhoto). Dispatch follows the name a button carries at its release.
class UIButtonLayer : public StudioLayer {
public:
    using Delegate = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType phase)>;
    using PreviewCallback = std::function<void(bool started)>;

    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kPopSound = "sounds/ui/bt_pop.mp3";
    static constexpr const char* kCameraSound = "sounds/ui/bt_camera.mp3";
    static constexpr const char* kFolderSound = "sounds/ui/bt_folder.mp3";
    static constexpr const char* kFinishParticle = "particle/finish_2.plist";
    static constexpr const char* kRateUsLayout = "res/rateus.csb";
    static constexpr const char* kBackImage = "ui/public/button/btn_back.png";
    static constexpr const char* kNextImage = "ui/public/button/btn_next.png";
    static constexpr const char* kDoneImage = "ui/public/button/btn_done.png";
    static constexpr const char* kMapImage = "ui/public/button/btn_map.png";

    static UIButtonLayer* create(const std::string& layout, bool preview);
    virtual bool init(const std::string& layout, bool preview);

    virtual bool getPreviewEnable() const { return _preview; }
    virtual void setPreviewEnable(bool on) { _preview = on; }
    virtual std::vector<engine::Node*> getCaptureLayers() const;
    virtual void setCaptureLayers(std::vector<engine::Node*> layers);
    virtual PreviewCallback getPreviewActionCallBack() const { return _previewCallback; }
    virtual void setPreviewActionCallBack(const PreviewCallback& callback) { _previewCallback = callback; }
    virtual engine::Sprite* getLogo() const { return _logo.get(); }
    virtual void setLogo(engine::Sprite* logo) { _logo = logo; }

    void setDelegate(const Delegate& delegate) { _delegate = delegate; }
    // Stored; init installs it on the timeline (create calls init at once, so it is empty then).
    void setLastFrameDelegate(const std::function<void()>& delegate) { _lastFrameDelegate = delegate; }

    void playUIAction(const std::string& name, bool loop);
    void playUIAction(const std::string& nodeName, engine::Action* action);
    void stopUIAction(const std::string& nodeName);
    void playEnterAction() { playUIAction("btn_in", false); }
    void playExitAction() { playUIAction("btn_out", false); }
    void setButtonVisable(const std::string& name, bool visible);
    // The button of that name (if any) takes the new name and picture.
    void rename(const std::string& from, const std::string& to, const std::string& image) const;
    void playRewardBtnAnimate();

    void showPreview();
    void hidePreview();
    void startCapture();
    void showPhotoFrame();
    void hidePhotoFrame();
    void onSocialNeworkResult(int code);

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event) override;
    // Taken while the photo frame is open.
    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;

    engine::ui::Button* getPhotosButton() const;
    HudPhoto* getPhoto() const { return _photo.get(); }

protected:
    UIButtonLayer();
    ~UIButtonLayer() override;

    void initPreview();
    // A released button's own handling; the delegate follows.
    void dispatch(engine::Node* sender);
    engine::ui::Button* findButton(const std::string& name) const;

private:
    Delegate _delegate;
    std::function<void()> _lastFrameDelegate;
    bool _preview = false;
    PreviewCallback _previewCallback;
    engine::RefPtr<engine::Sprite> _logo;
    std::unique_ptr<HudPhoto> _photo;
};
