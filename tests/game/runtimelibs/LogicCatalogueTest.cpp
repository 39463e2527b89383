// Every generic logic is made by its class name: a new object each time, of that very class,
// derived from the class the tool tables' game logics build on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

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
#include "Logic_CalcDistance.h"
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

TEST(LogicCatalogueTest, EveryNameMakesANewObjectOfItsClass) {
    const std::vector<Entry> catalogue = {
        entry<Logic_2, OperateLogic>("Logic_2"),
        entry<Logic_3, OperateLogic>("Logic_3"),
        entry<Logic_4, OperateLogic>("Logic_4"),
        entry<OperateLogic_rect, OperateLogic>("OperateLogic_rect"),
        entry<Logic_5, OperateLogic_rect>("Logic_5"),
        entry<Logic_6, OperateLogic_rect>("Logic_6"),
        entry<Logic_7, OperateLogic>("Logic_7"),
        entry<Logic_8, OperateLogic_rect>("Logic_8"),
        entry<Logic_1_ext, Logic_3>("Logic_1_ext"),
        entry<Logic_2_ext, Logic_2>("Logic_2_ext"),
        entry<Logic_5_ext, Logic_3>("Logic_5_ext"),
        entry<Logic_CalcDistance, OperateLogic_rect>("Logic_CalcDistance"),
        entry<Logic_VerticallyErase, OperateLogic>("Logic_VerticallyErase"),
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
    }
    engine::AutoreleasePool::getInstance()->clear();
}
