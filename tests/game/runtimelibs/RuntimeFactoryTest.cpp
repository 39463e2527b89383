// The registry that makes logics and effects by their table names.
#include <gtest/gtest.h>

#include "ClassBootLoader.h"
#include "Effect.h"
#include "OperateLogic.h"
#include "RuntimeFactory.h"
#include "engine/base/Ref.h"

namespace {

// Two logics that differ only in type, registered under one name, let the tests tell by a cast
// which creator the registry kept. The remaining tests ask the same registry for unknown, failing
// and wrongly typed names, and check who owns what it makes.
class FirstClass : public OperateLogic {
public:
    static FirstClass* createRuntime() { return makeRuntime<FirstClass>(); }
};
class SecondClass : public OperateLogic {
public:
    static SecondClass* createRuntime() { return makeRuntime<SecondClass>(); }
};
class FailingLogic : public OperateLogic {
public:
    static FailingLogic* createRuntime() { return makeRuntime<FailingLogic>(); }
    // A failed init has to come out of the registry as null, not as a half-made logic.
    bool init() override { return false; }
};

// Objects at namespace scope in one source file are constructed in the order they are written, so
// FirstClass is registered before SecondClass. Swapping these two lines would turn the first
// test's result around.
ClassBootLoader<FirstClass> first("RegistryTestTwice");
ClassBootLoader<SecondClass> second("RegistryTestTwice");
ClassBootLoader<FailingLogic> failing("RegistryTestFailing");

}  // namespace

class RuntimeFactoryTest : public ::testing::Test {
protected:
    // Lets go of what the test made, so the pool does not carry it into the next test.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
    RuntimeFactory* f = RuntimeFactory::getInstance();
};

TEST_F(RuntimeFactoryTest, FirstRegistrationWins) {
    engine::Ref* made = f->getRuntimeByName("RegistryTestTwice");
    EXPECT_NE(dynamic_cast<FirstClass*>(made), nullptr);
    EXPECT_EQ(dynamic_cast<SecondClass*>(made), nullptr);
}

TEST_F(RuntimeFactoryTest, UnknownEmptyOrFailingNamesGiveNull) {
    EXPECT_EQ(f->getRuntimeByName(""), nullptr);
    EXPECT_EQ(f->getRuntimeByName("NoSuchLogic"), nullptr);
    EXPECT_EQ(f->getRuntimeByName("operatelogic"), nullptr);  // names are exact
    EXPECT_EQ(f->getRuntimeByName("RegistryTestFailing"), nullptr);
}

TEST_F(RuntimeFactoryTest, EachCreationIsANewAutoreleasedObject) {
    engine::Ref* a = f->getRuntimeByName("OperateLogic");
    engine::Ref* b = f->getRuntimeByName("OperateLogic");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(a));
    // The one reference is the pool's. A caller that wants to keep the object must retain it
    // before the pool is cleared.
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(RuntimeFactoryTest, TypedLookupRefusesTheWrongKind) {
    EXPECT_NE(f->getRuntimeByName<Effect>("Effect"), nullptr);
    EXPECT_NE(f->getRuntimeByName<OperateLogic>("OperateLogic"), nullptr);
    // A table naming a logic in an effect column gets no effect rather than a miscast object.
    EXPECT_EQ(f->getRuntimeByName<Effect>("OperateLogic"), nullptr);
    EXPECT_EQ(f->getRuntimeByName<OperateLogic>("Effect"), nullptr);
}
