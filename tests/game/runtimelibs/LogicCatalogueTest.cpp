// The canvas logics are made by their class names, a new object each time, with their bases.
#include <functional>

#include "Logic_1.h"
#include "Logic_10.h"
#include "Logic_11.h"
#include "Logic_12.h"
#include "Logic_2.h"
#include "Logic_9.h"
#include "Logic_Eraser.h"
#include "Logic_MakeUp.h"
#include "Logic_SmearBones.h"
#include "Logic_SmearClippingBone.h"
#include "RuntimeFactory.h"
#include "ToolFixture.h"

TEST(LogicCatalogue, EveryCanvasLogicIsMadeByNameAsItsClassEachTimeAnew) {
    struct Entry {
        const char* name;
        std::function<bool(engine::Ref*)> isClass;
    };
    auto is = [](auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        return [](engine::Ref* r) { return dynamic_cast<T*>(r) != nullptr; };
    };
    const Entry entries[] = {
        {"Logic_1", is((Logic_1*)nullptr)},
        {"Logic_9", [](engine::Ref* r) { return dynamic_cast<Logic_9*>(r) && dynamic_cast<Logic_1*>(r); }},
        {"Logic_2", is((Logic_2*)nullptr)},
        {"Logic_MakeUp", is((Logic_MakeUp*)nullptr)},
        {"Logic_10", [](engine::Ref* r) { return dynamic_cast<Logic_10*>(r) && dynamic_cast<Logic_MakeUp*>(r); }},
        {"Logic_12", [](engine::Ref* r) { return dynamic_cast<Logic_12*>(r) && dynamic_cast<Logic_10*>(r); }},
        {"Logic_11", is((Logic_11*)nullptr)},
        {"Logic_Eraser", [](engine::Ref* r) { return dynamic_cast<Logic_Eraser*>(r) && dynamic_cast<Logic_11*>(r); }},
        {"Logic_SmearBones", is((Logic_SmearBones*)nullptr)},
        {"Logic_SmearClippingBone", is((Logic_SmearClippingBone*)nullptr)},
    };
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        engine::RefPtr<OperateLogic> first = factory->getRuntimeByName<OperateLogic>(e.name);
        engine::RefPtr<OperateLogic> second = factory->getRuntimeByName<OperateLogic>(e.name);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first.get(), second.get());
        EXPECT_TRUE(e.isClass(first.get()));
    }
    EXPECT_EQ(factory->getRuntimeByName<Logic_MakeUp>("Logic_12")->getIndex(), 1);
    EXPECT_TRUE(factory->getRuntimeByName<Logic_SmearBones>("Logic_SmearBones")->getShouldDrawSelfAtBegin());
    EXPECT_FALSE(factory->getRuntimeByName<Logic_SmearClippingBone>("Logic_SmearClippingBone")->isColorMode());
    engine::AutoreleasePool::getInstance()->clear();
}
