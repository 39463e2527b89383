// Every generic logic is made by its class name: a new object each time, of that very class,
// derived from the class the game logics build on, with its start values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Logic_1.h"
#include "Logic_10.h"
#include "Logic_11.h"
#include "Logic_12.h"
#include "Logic_1_ext.h"
#include "Logic_2.h"
#include "Logic_2_ext.h"
#include "Logic_3.h"
#include "Logic_4.h"
#include "Logic_5.h"
#include "Logic_5_ext.h"
#include "Logic_6.h"
#include "Logic_7.h"
#include "Logic_8.h"
#include "Logic_9.h"
#include "Logic_CalcDistance.h"
#include "Logic_Eraser.h"
#include "Logic_MakeUp.h"
#include "Logic_SmearBones.h"
#include "Logic_SmearClippingBone.h"
#include "Logic_VerticallyErase.h"
#include "OperateLogic_rect.h"
#include "RuntimeFactory.h"

namespace {
struct Entry {
    std::string name;
    std::function<bool(engine::Ref*)> isExactly;
    std::function<bool(engine::Ref*)> isABase;
};
template <typename T, typename Base>
Entry entry(const char* name) {
    return {name, [](engine::Ref* r) { return r && typeid(*r) == typeid(T); },
            [](engine::Ref* r) { return dynamic_cast<Base*>(r) != nullptr; }};
}
}  // namespace

TEST(LogicCatalogueTest, AllTwentyTwoNamesMakeANewObjectOfTheirClass) {
    const std::vector<Entry> catalogue = {
        entry<Logic_1, OperateLogic>("Logic_1"),
        entry<Logic_9, Logic_1>("Logic_9"),
        entry<Logic_2, OperateLogic>("Logic_2"),
        entry<Logic_3, OperateLogic>("Logic_3"),
        entry<Logic_4, OperateLogic>("Logic_4"),
        entry<OperateLogic_rect, OperateLogic>("OperateLogic_rect"),
        entry<Logic_5, OperateLogic_rect>("Logic_5"),
        entry<Logic_6, OperateLogic_rect>("Logic_6"),
        entry<Logic_7, OperateLogic>("Logic_7"),
        entry<Logic_8, OperateLogic_rect>("Logic_8"),
        entry<Logic_MakeUp, OperateLogic>("Logic_MakeUp"),
        entry<Logic_10, Logic_MakeUp>("Logic_10"),
        entry<Logic_12, Logic_10>("Logic_12"),
        entry<Logic_11, OperateLogic>("Logic_11"),
        entry<Logic_1_ext, Logic_3>("Logic_1_ext"),
        entry<Logic_2_ext, Logic_2>("Logic_2_ext"),
        entry<Logic_5_ext, Logic_3>("Logic_5_ext"),
        entry<Logic_CalcDistance, OperateLogic_rect>("Logic_CalcDistance"),
        entry<Logic_Eraser, Logic_11>("Logic_Eraser"),
        entry<Logic_VerticallyErase, OperateLogic>("Logic_VerticallyErase"),
        entry<Logic_SmearBones, OperateLogic>("Logic_SmearBones"),
        entry<Logic_SmearClippingBone, OperateLogic>("Logic_SmearClippingBone"),
    };
    ASSERT_EQ(catalogue.size(), 22u);
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const Entry& e : catalogue) {
        SCOPED_TRACE(e.name);
        engine::Ref* one = factory->getRuntimeByName(e.name);
        engine::Ref* two = factory->getRuntimeByName(e.name);
        ASSERT_NE(one, nullptr);
        EXPECT_NE(one, two);
        EXPECT_TRUE(e.isExactly(one));
        EXPECT_TRUE(e.isABase(one));
    }
    EXPECT_EQ(factory->getRuntimeByName<Logic_MakeUp>("Logic_12")->getIndex(), 1);
    EXPECT_TRUE(factory->getRuntimeByName<Logic_SmearBones>("Logic_SmearBones")->getShouldDrawSelfAtBegin());
    EXPECT_FALSE(factory->getRuntimeByName<Logic_SmearClippingBone>("Logic_SmearClippingBone")->isColorMode());
    EXPECT_TRUE(factory->getRuntimeByName<Logic_3>("Logic_3")->isBubbleGateOpen());
    EXPECT_EQ(factory->getRuntimeByName<Logic_CalcDistance>("Logic_CalcDistance")->getMonitorDistance(), 0);
    engine::AutoreleasePool::getInstance()->clear();
}
