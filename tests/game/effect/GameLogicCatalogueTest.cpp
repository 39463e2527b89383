// Every game logic is made by its class name, exactly as written: a new object of that class each
// time, derived from the generic logic it builds on. The eye record starts unset.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "LogicEyeMask_1.h"
#include "Logic_2.h"
#include "Logic_3.h"
#include "Logic_4.h"
#include "Logic_5.h"
#include "Logic_5_Ext.h"
#include "Logic_6.h"
#include "Logic_6_Ext.h"
#include "Logic_8.h"
#include "Logic_10.h"
#include "Logic_10_Type.h"
#include "Logic_1.h"
#include "Logic_11_Remover.h"
#include "MyLogic_1.h"
#include "MyLogic_11.h"
#include "MyLogic_2.h"
#include "MyLogic_3.h"
#include "MyLogic_4.h"
#include "MyLogic_4_s.h"
#include "MyLogic_4_s_alpha.h"
#include "MyLogic_5.h"
#include "MyLogic_6.h"
#include "MyLogic_e1.h"
#include "MyLogic_e4.h"
#include "MyLogic_e6.h"
#include "MyLogic_e8.h"
#include "OperateLogic_rect.h"
#include "RuntimeFactory.h"
#include "../runtimelibs/CatalogueEntry.h"
#include "engine/base/Ref.h"

namespace {
// Takes its argument by value, so the caller's name stays as it was. The cast to unsigned char is
// needed because std::tolower is undefined for a negative char.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// Names each class twice, once as a type and once as text, so a factory entry that makes some
// other class fails the type checks even when it returns an object.
TEST(GameLogicCatalogueTest, EveryNameMakesANewObjectOfItsClassAndTheLowerCaseNameNothing) {
    // One line per catalogue position.
    const std::vector<CatalogueEntry> catalogue = {
        catalogueEntry<MyLogic_1, Logic_3>("MyLogic_1"),
        catalogueEntry<MyLogic_5, Logic_3>("MyLogic_5"),
        catalogueEntry<MyLogic_2, Logic_2>("MyLogic_2"),
        catalogueEntry<MyLogic_3, OperateLogic_rect>("MyLogic_3"),
        catalogueEntry<MyLogic_4, Logic_10>("MyLogic_4"),
        catalogueEntry<Logic_10_Type, Logic_10>("Logic_10_Type"),
        catalogueEntry<MyLogic_6, Logic_10>("MyLogic_6"),
        catalogueEntry<MyLogic_4_s, Logic_10>("MyLogic_4_s"),
        catalogueEntry<MyLogic_4_s_alpha, Logic_10>("MyLogic_4_s_alpha"),
        catalogueEntry<MyLogic_e1, Logic_1>("MyLogic_e1"),
        catalogueEntry<MyLogic_e4, Logic_4>("MyLogic_e4"),
        catalogueEntry<MyLogic_e6, Logic_6>("MyLogic_e6"),
        catalogueEntry<MyLogic_e8, Logic_8>("MyLogic_e8"),
        catalogueEntry<MyLogic_11, Logic_11>("MyLogic_11"),
        catalogueEntry<Logic_5_Ext, Logic_5>("Logic_5_Ext"),
        catalogueEntry<Logic_6_Ext, Logic_6>("Logic_6_Ext"),
        catalogueEntry<Logic_11_Remover, Logic_11>("Logic_11_Remover"),
        catalogueEntry<LogicEyeMask_1, OperateLogic>("LogicEyeMask_1"),
    };
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const CatalogueEntry& e : catalogue) {
        SCOPED_TRACE(e.name);
        engine::Ref* one = factory->getRuntimeByName(e.name);
        // The second lookup happens before the pool is emptied, so differing addresses mean
        // separate objects and not one address used again.
        engine::Ref* two = factory->getRuntimeByName(e.name);
        // A failed ASSERT leaves the whole test, so the entries after it go unchecked; the EXPECT
        // lines below let the loop go on.
        ASSERT_NE(one, nullptr);
        EXPECT_NE(one, two);
        EXPECT_TRUE(e.isExactly(one));
        EXPECT_TRUE(e.isABase(one));
        // Each name in the table has at least one capital, so its lower-case form differs:
        // "Logic_5_Ext" becomes "logic_5_ext", which must find nothing.
        EXPECT_EQ(factory->getRuntimeByName(lower(e.name)), nullptr);
    }
    // No frame loop runs in this plain test, so the pool is emptied by hand once the last pointer
    // has been used.
    engine::AutoreleasePool::getInstance()->clear();
}

// The record is reached through the class, with no object, so it is shared state: code that fills
// it earlier in the same process would make this test fail.
TEST(GameLogicCatalogueTest, TheEyeRecordStartsUnset) {
    const LogicEyeMask_1::EyeRecord& eyes = LogicEyeMask_1::eyeRecord();
    EXPECT_TRUE(eyes._leftBoneName.empty());
    EXPECT_TRUE(eyes._rightBoneName.empty());
    // Each box is sampled by one number, the left by its width and the right by its x.
    EXPECT_EQ(eyes._leftBoundingBox.size.width, 0.f);
    EXPECT_EQ(eyes._rightBoundingBox.origin.x, 0.f);
    EXPECT_EQ(eyes._leftTool.get(), nullptr);
    EXPECT_EQ(eyes._rightTool.get(), nullptr);
}
