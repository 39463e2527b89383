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
#include "CatalogueEntry.h"


// Asks the factory twice for each listed class name and checks that two separate objects of the
// right class come back. The table pairs each name with its class and a base it must derive from,
// and the loop runs the same checks on each row. A few start values are then read from newly made
// objects, before the pool is emptied.
TEST(LogicCatalogueTest, AllTwentyTwoNamesMakeANewObjectOfTheirClass) {
    // The first template argument is the class that the name must make, the second a base it must
    // have. The base may be another logic, as with Logic_9 over Logic_1.
    const std::vector<CatalogueEntry> catalogue = {
        catalogueEntry<Logic_1, OperateLogic>("Logic_1"),
        catalogueEntry<Logic_9, Logic_1>("Logic_9"),
        catalogueEntry<Logic_2, OperateLogic>("Logic_2"),
        catalogueEntry<Logic_3, OperateLogic>("Logic_3"),
        catalogueEntry<Logic_4, OperateLogic>("Logic_4"),
        catalogueEntry<OperateLogic_rect, OperateLogic>("OperateLogic_rect"),
        catalogueEntry<Logic_5, OperateLogic_rect>("Logic_5"),
        catalogueEntry<Logic_6, OperateLogic_rect>("Logic_6"),
        catalogueEntry<Logic_7, OperateLogic>("Logic_7"),
        catalogueEntry<Logic_8, OperateLogic_rect>("Logic_8"),
        catalogueEntry<Logic_MakeUp, OperateLogic>("Logic_MakeUp"),
        catalogueEntry<Logic_10, Logic_MakeUp>("Logic_10"),
        catalogueEntry<Logic_12, Logic_10>("Logic_12"),
        catalogueEntry<Logic_11, OperateLogic>("Logic_11"),
        catalogueEntry<Logic_1_ext, Logic_3>("Logic_1_ext"),
        catalogueEntry<Logic_2_ext, Logic_2>("Logic_2_ext"),
        catalogueEntry<Logic_5_ext, Logic_3>("Logic_5_ext"),
        catalogueEntry<Logic_CalcDistance, OperateLogic_rect>("Logic_CalcDistance"),
        catalogueEntry<Logic_Eraser, Logic_11>("Logic_Eraser"),
        catalogueEntry<Logic_VerticallyErase, OperateLogic>("Logic_VerticallyErase"),
        catalogueEntry<Logic_SmearBones, OperateLogic>("Logic_SmearBones"),
        catalogueEntry<Logic_SmearClippingBone, OperateLogic>("Logic_SmearClippingBone"),
    };
    // A row added or dropped has to be matched by a change here, so the table cannot shrink
    // unnoticed.
    ASSERT_EQ(catalogue.size(), 22u);
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const CatalogueEntry& e : catalogue) {
        SCOPED_TRACE(e.name);
        engine::Ref* one = factory->getRuntimeByName(e.name);
        engine::Ref* two = factory->getRuntimeByName(e.name);
        ASSERT_NE(one, nullptr);
        EXPECT_NE(one, two);
        // A cast alone would accept a subclass: a Logic_9 returned for "Logic_1" would pass it.
        // Hence the exact class is compared as well as the base.
        EXPECT_TRUE(e.isExactly(one));
        EXPECT_TRUE(e.isABase(one));
    }
    // Logic_12 reaches Logic_MakeUp through Logic_10, so the typed lookup may ask for a base
    // further up than the direct one.
    EXPECT_EQ(factory->getRuntimeByName<Logic_MakeUp>("Logic_12")->getIndex(), 1);
    EXPECT_TRUE(factory->getRuntimeByName<Logic_SmearBones>("Logic_SmearBones")->getShouldDrawSelfAtBegin());
    EXPECT_FALSE(factory->getRuntimeByName<Logic_SmearClippingBone>("Logic_SmearClippingBone")->isColorMode());
    EXPECT_TRUE(factory->getRuntimeByName<Logic_3>("Logic_3")->isBubbleGateOpen());
    EXPECT_EQ(factory->getRuntimeByName<Logic_CalcDistance>("Logic_CalcDistance")->getMonitorDistance(), 0);
    // This test has no fixture to tidy up after it, so it empties the pool of the objects made
    // above itself.
    engine::AutoreleasePool::getInstance()->clear();
}
