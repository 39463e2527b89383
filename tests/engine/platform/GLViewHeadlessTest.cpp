#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLViewHeadless.h"

using namespace engine;

TEST(GLViewHeadlessLimits, FrameLargerThanTheGLRendersIsRefusedBeforeItsBuffersAreMade) {
    int width = 0, height = 0;
    ASSERT_TRUE(GLViewHeadless::largestFrame(&width, &height));
    EXPECT_GE(width, 2048);
    EXPECT_GE(height, 2048);
    EXPECT_EQ(GLViewHeadless::create("big", width + 1, 16), nullptr);
    EXPECT_EQ(GLViewHeadless::create("big", 16, height + 1), nullptr);
    // The largest frame itself is made, one row high to stay small; resizing past it keeps the frame.
    RefPtr<GLViewHeadless> view = GLViewHeadless::create("edge", width, 1);
    ASSERT_NE(view.get(), nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(float(width), 1.f));
    view->setFrameSize(float(width + 1), 8.f);
    EXPECT_EQ(view->getFrameSize(), Size(float(width), 1.f));
    EXPECT_TRUE(view->isOpenGLReady());
    // Asking for the limits leaves the view's context current.
    ASSERT_TRUE(GLViewHeadless::largestFrame(&width, &height));
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(GLuint(framebuffer), view->getDefaultFramebuffer());
    view.reset();
    AutoreleasePool::getInstance()->clear();
}
