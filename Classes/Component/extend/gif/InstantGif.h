#pragma once
#include <cstdint>

#include "GifBase.h"

// A GIF sprite that composites the current frame on demand into its one texture: little
// memory, work on every frame change.
class InstantGif : public GifBase {
public:
    static InstantGif* create(const char* path, int repeat);

    InstantGif();
    ~InstantGif() override;

    virtual bool init(const char* path, int repeat);
    // One texture name per sprite: "<path>_instant_<id>".
    std::string getGifFrameName(int index) override;
    void updateGif(uint32_t ms) override;

    uint32_t getInstanceId() const { return m_instanceId; }

private:
    uint32_t m_instanceId;
};
