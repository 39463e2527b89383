#pragma once
#include <functional>
#include <string>
#include <vector>

#include "StudioLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class LayerColor;
class Node;
class NodeGrid;
class RenderTexture;
namespace ui {
class Button;
}
}  // namespace engine

// The photo of a HUD button layer: the flash, the capture of the scene's layers at the mount's
// proportions with the watermark in its corner, the photo frame (its save and share buttons, the
// share hint, the page turn that closes it), the save to the album, the share and the +1000 fans
// reward once in 30 s. Both HUD classes own one; it lives and dies with its layer.
//
// The frame tree, on the layer's UI child layer:
//   "name_frame" (black, alpha 160, z 110) > grid node (z 110, page turn) > "photo_frame"
//   > mount (z 100) > photo;  "photo_frame" > "btn_save", "btn_share" (z 110) > share hint (z 100)
// Engine thread only; the share result reaches it through a posted step that holds the layer weakly.
class HudPhoto {
public:
    // What a finished save shows: a rising label, then the "save" full-screen ad; or a system alert.
    enum class SaveNotice { LabelThenAd, Alert };

    static constexpr const char* kFrameName = "name_frame";
    static constexpr const char* kFrameBgName = "photo_frame";
    static constexpr const char* kPhotosButton = "btn_photos";
    static constexpr const char* kSaveButton = "btn_save";
    static constexpr const char* kShareButton = "btn_share";
    static constexpr const char* kFrameBg = "ui/public/photos/photos_bg.png";
    static constexpr const char* kMount = "ui/public/photos/photos.png";
    static constexpr const char* kWatermark = "ui/public/photos/photos_logo.png";
    static constexpr const char* kPhotosImage = "ui/public/photos/btn_photos.png";
    static constexpr const char* kSaveImage = "ui/public/photos/btn_save.png";
    static constexpr const char* kShareImage = "ui/public/photos/btn_share.png";
    static constexpr const char* kShareHint = "res/share.csb";
    static constexpr const char* kGiftPopup = "res/gift_popup.csb";
    static constexpr const char* kSaved = "保存成功!";
    static constexpr const char* kSavedFont = "fonts/zhankugaoduanhei.ttf";
    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kSaveAd = "save";
    static constexpr const char* kSaveFolder = "default";
    static constexpr int kShareReward = 1000;
    static constexpr int kFrameZOrder = 110;
    static constexpr int kWatermarkZOrder = 65534;
    static constexpr int kPopupZOrder = 2147483647;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr const char* kCameraSound = "sounds/ui/bt_camera.mp3";
    static constexpr const char* kFolderSound = "sounds/ui/bt_folder.mp3";
    static constexpr const char* kPopSound = "sounds/ui/bt_pop.mp3";
    static constexpr const char* kFinishParticle = "particle/finish_2.plist";

    HudPhoto(CFLayer* hud, SaveNotice notice, StudioLayer::TouchHandler buttonHandler);
    ~HudPhoto();
    HudPhoto(const HudPhoto&) = delete;
    HudPhoto& operator=(const HudPhoto&) = delete;

    // The photos button (null: none); the frame hides it while open and shows it again when one
    // is there.
    void setPhotosButton(engine::ui::Button* button) { _photosButton = button; }
    engine::ui::Button* getPhotosButton() const { return _photosButton.get(); }
    // A new photos button: middle-bottom anchor, hidden, bound to the layer's handler.
    engine::ui::Button* makePhotosButton() const;

    // The layers the photo is made of, in drawing order; nodes that went are skipped.
    void setCaptureLayers(std::vector<engine::Node*> layers);
    std::vector<engine::Node*> getCaptureLayers() const;

    // The flash (blinks twice in 0.35 s), then showPhotoFrame.
    void startCapture();
    // Takes a photo and opens the frame (a newer photo replaces the held one).
    void showPhotoFrame();
    void hidePhotoFrame();
    // The page turn (screen locked), then the photos button and hidePhotoFrame.
    void turnPageAndClose();
    // Release of "btn_save" / "btn_share".
    void save();
    void share();
    // The share result (engine thread): posts the reward step.
    void onSocialNeworkResult(int code);
    // The layer leaves the stage: a late share result reaches nobody.
    void onHudExit();

    bool isFrameOpen() const;
    engine::Node* getFrameLayer() const;
    engine::NodeGrid* getGridNode() const { return _grid.get(); }
    engine::ui::Button* getSaveButton() const { return _saveButton.get(); }
    engine::ui::Button* getShareButton() const { return _shareButton.get(); }
    engine::RenderTexture* getCaptureTexture() const { return _capture.get(); }
    // What both HUD layers do alike for a released button or a clicked check box.
    // The store, more games, privacy, rate-us (with the layout given) and settings rows; true
    // when the name is one of them (its sound played).
    static bool runSharedButton(const std::string& name, StudioLayer* hud, const char* rateUsLayout);
    // "fold" plays its open or fold-up animation, "btn_music" switches all audio.
    static void runSharedCheckBox(engine::Ref* sender, engine::ui::CheckBox::EventType event, StudioLayer* hud);
    // "btn_music", "btn_forparrents" and "btn_shop" are off for good in this game.
    static void switchOffWidgets(engine::Node* root);
    // The finish burst of "btn_done", gone when it has played.
    static void addFinishBurst(CFLayer* hud);
    // The photos button's release: the screen locked for 0.5 s, the camera sound, the flash.
    void photosPressed();

    // The photo's size for a mount of size m on a visible area v: m's proportions fitting v.
    static engine::Size captureSize(const engine::Size& mount, const engine::Size& visible);

private:
    // Renders the capture layers (or, without any, the layer's parent with the layer hidden) at
    // the size, with the watermark drawn in the photo's bottom-right corner.
    engine::RenderTexture* takePhoto(const engine::Size& size);
    // The reward step on the engine thread; the flag decides, so two results pay once.
    static void rewardStep(const engine::WeakPtr<CFLayer>& hud, HudPhoto* photo);
    void showReward();

    CFLayer* _hud;
    SaveNotice _notice;
    StudioLayer::TouchHandler _handler;
    engine::WeakPtr<engine::ui::Button> _photosButton;
    std::vector<engine::WeakPtr<engine::Node>> _captureLayers;
    engine::WeakPtr<engine::LayerColor> _frame;
    engine::WeakPtr<engine::NodeGrid> _grid;
    engine::WeakPtr<engine::ui::Button> _saveButton;
    engine::WeakPtr<engine::ui::Button> _shareButton;
    engine::RefPtr<engine::RenderTexture> _capture;
    bool _turning = false;
};
