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
#include "engine/base/Ref.h"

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
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

TEST(GameLogicCatalogueTest, EveryNameMakesANewObjectOfItsClassAndTheLowerCaseNameNothing) {
    // One line per catalogue position.
    const std::vector<Entry> catalogue = {
        entry<MyLogic_1, Logic_3>("MyLogic_1"),
        entry<MyLogic_5, Logic_3>("MyLogic_5"),
        entry<MyLogic_2, Logic_2>("MyLogic_2"),
        entry<MyLogic_3, OperateLogic_rect>("MyLogic_3"),
        entry<MyLogic_4, Logic_10>("MyLogic_4"),
        entry<Logic_10_Type, Logic_10>("Logic_10_Type"),
        entry<MyLogic_6, Logic_10>("MyLogic_6"),
        entry<MyLogic_4_s, Logic_10>("MyLogic_4_s"),
        entry<MyLogic_4_s_alpha, Logic_10>("MyLogic_4_s_alpha"),
        entry<MyLogic_e1, Logic_1>("MyLogic_e1"),
        entry<MyLogic_e4, Logic_4>("MyLogic_e4"),
        entry<MyLogic_e6, Logic_6>("MyLogic_e6"),
        entry<MyLogic_e8, Logic_8>("MyLogic_e8"),
        entry<MyLogic_11, Logic_11>("MyLogic_11"),
        entry<Logic_5_Ext, Logic_5>("Logic_5_Ext"),
        entry<Logic_6_Ext, Logic_6>("Logic_6_Ext"),
        entry<Logic_11_Remover, Logic_11>("Logic_11_Remover"),
        entry<LogicEyeMask_1, OperateLogic>("LogicEyeMask_1"),
    };
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (const Entry& e : catalogue) {
        SCOPED_TRACE(e.name);
        engine::Ref* one = factory->getRuntimeByName(e.name);
        engine::Ref* two = factory->getRuntimeByName(e.name);
        ASSERT_NE(one, nullptr);
        EXPECT_NE(one, two);
        EXPECT_TRUE(e.isExactly(one));
        EXPECT_TRUE(e.isABase(one));
        EXPECT_EQ(factory->getRuntimeByName(lower(e.name)), nullptr);
    }
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(GameLogicCatalogueTest, TheEyeRecordStartsUnset) {
    const LogicEyeMask_1::EyeRecord& eyes = LogicEyeMask_1::eyeRecord();
    EXPECT_TRUE(eyes._leftBoneName.empty());
    EXPECT_TRUE(eyes._rightBoneName.empty());
    EXPECT_EQ(eyes._leftBoundingBox.size.width, 0.f);
    EXPECT_EQ(eyes._rightBoundingBox.origin.x, 0.f);
    EXPECT_EQ(eyes._leftTool.get(), nullptr);
    EXPECT_EQ(eyes._rightTool.get(), nullptr);
}
