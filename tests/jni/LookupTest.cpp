// Binding each bridge to its Java object: the full stand-ins bind; a class lacking any one looked-up
// method logs that method's line, stops there and leaves the bridge unbound (dropping an earlier
// binding), so that it answers its defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "AnalyticsJNI.h"
#include "Jvm.h"
#include "KLPrivacyManagerJNI.h"
#include "QVAdsManagerJNI.h"
#include "QVSocialNetworkJNI.h"
#include "StoreServiceLumo.h"
#include "SystemFunctionManager.h"
#include "engine/base/Log.h"

extern "C" {
// Declared here so the tests can call the entry points directly with an object of their choice.
// The names, spelling included, must match the exported symbols or the test does not link.
jboolean Java_com_kelvra_library_lumo_ads_KLAdsManager_navtiveInit(JNIEnv*, jobject);
jboolean Java_com_kelvra_privacy_KLPrivacyManager_nativeInit(JNIEnv*, jobject);
jboolean Java_com_common_android_systemfunction_QVSystemFunction_nativeInit(JNIEnv*, jobject);
jboolean Java_com_kelvra_library_lumo_KLLumo_nativeInit(JNIEnv*, jobject);
// The _1 is JNI's escape for an underscore in a Java name, here the one in the package
// social_network.
jboolean Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(JNIEnv*, jobject);
jboolean Java_com_kelvra_library_analyticssdk_QVAnalytics_nativeInit(JNIEnv*, jobject);
}

namespace {

struct Bridge {
    const char* standIn;
    jboolean (*nativeInit)(JNIEnv*, jobject);
    std::function<bool()> bound;
};

// The keys are also the first column of the lookup table and the prefix of the variant class
// names, so they have to change together.
const std::map<std::string, Bridge>& bridges() {
    static const std::map<std::string, Bridge> table = {
        {"ads", {jvm::kAds, Java_com_kelvra_library_lumo_ads_KLAdsManager_navtiveInit,
                 [] { return QVAdsManagerJNI::getInstance()->isBound(); }}},
        {"privacy", {jvm::kPrivacy, Java_com_kelvra_privacy_KLPrivacyManager_nativeInit,
                     [] { return KLPrivacyManagerJNI::getInstance()->isBound(); }}},
        {"system", {jvm::kSystem, Java_com_common_android_systemfunction_QVSystemFunction_nativeInit,
                    [] { return SystemFunctionManager::getInstance()->isBound(); }}},
        {"store", {jvm::kStore, Java_com_kelvra_library_lumo_KLLumo_nativeInit,
                   [] { return StoreServiceLumo::getInstance()->isBound(); }}},
        {"social", {jvm::kSocial, Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit,
                    [] { return QVSocialNetworkJNI::getInstance()->isBound(); }}},
        {"analytics", {jvm::kAnalytics, Java_com_kelvra_library_analyticssdk_QVAnalytics_nativeInit,
                       [] { return AnalyticsJNI::getInstance()->isBound(); }}},
    };
    return table;
}

// One looked-up method, with the line that is logged when it is missing.
struct Row {
    std::string bridge, method, signature, line;
    int index;  // position within its bridge
};

// Reads rows of the form bridge|method|signature|line, skipping empty lines and those starting
// with #. A file that cannot be opened gives no rows, which the count asserted by the test
// catches.
std::vector<Row> readTable() {
    std::ifstream in(BS_LOOKUP_TABLE);
    std::vector<Row> rows;
    std::map<std::string, int> counts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream cells(line);
        Row row;
        std::getline(cells, row.bridge, '|');
        std::getline(cells, row.method, '|');
        std::getline(cells, row.signature, '|');
        // Read without a delimiter, so the logged line may itself contain a bar.
        std::getline(cells, row.line);
        // Counts separately for each bridge: rows for ads, ads, store, ads get the indices 0, 1,
        // 0, 2. The order of the rows in the file therefore matters.
        row.index = counts[row.bridge]++;
        rows.push_back(row);
    }
    return rows;
}

// Wants the whole message, the tag and the priority to match, among the records captured since the
// last start or clear.
bool capturedAsError(const std::string& line) {
    for (const auto& record : engine::log::captured()) {
        if (record.message == line && record.tag == "from jni" && record.priority == engine::LogPriority::Error) return true;
    }
    return false;
}

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Brings the VM up before the capture starts, so that what loading the library logs is not
        // among the records.
        jvm::env();
        engine::log::setEcho(false);
        engine::log::startCapture();
    }
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::setEcho(true);
    }
};

TEST_F(LookupTest, FullStandInsBindWithoutFailureLines) {
    for (const auto& [name, bridge] : bridges()) {
        jvm::makeBound(bridge.standIn);
        EXPECT_TRUE(bridge.bound()) << name;
    }
    for (const auto& record : engine::log::captured()) {
        EXPECT_EQ(record.message.find("Failed!"), std::string::npos) << record.message;
    }
    // The success line is logged at error priority too, so the absence of failures is judged by
    // the text "Failed!" and not by priority.
    EXPECT_TRUE(capturedAsError("Cache JNI jobject Java _adsJava"));
}

TEST_F(LookupTest, EachMissingMethodLogsItsLineStopsAndLeavesTheBridgeUnbound) {
    const std::vector<Row> rows = readTable();
    // Keeps an empty or shortened table from passing with nothing tested.
    ASSERT_EQ(rows.size(), 55u);
    JNIEnv* env = jvm::env();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bridge + " " + row.method + " " + row.signature);
        const Bridge& bridge = bridges().at(row.bridge);
        // A method looked up twice is found (or not) the first time.
        bool repeated = false;
        // The signature is compared as well, since overloads of one name are separate lookups.
        for (const Row& earlier : rows) {
            if (earlier.bridge == row.bridge && earlier.index < row.index && earlier.method == row.method &&
                earlier.signature == row.signature)
                repeated = true;
        }
        if (repeated) continue;

        jvm::makeBound(bridge.standIn);
        ASSERT_TRUE(bridge.bound());
        // Removes the lines of the successful binding, leaving only those of the variant to be
        // searched.
        engine::log::clearCaptured();

        // The class for index 3 of ads is lookup/ads_3. It is only constructed here; the native
        // entry is called by hand below so that its return value can be tested.
        jobject variant = jvm::make(("lookup/" + row.bridge + "_" + std::to_string(row.index)).c_str());
        EXPECT_EQ(bridge.nativeInit(env, variant), JNI_FALSE);
        EXPECT_FALSE(bridge.bound()) << "a failed binding keeps no object";
        EXPECT_TRUE(capturedAsError(row.line)) << "missing line: " << row.line;
        EXPECT_FALSE(env->ExceptionCheck()) << "the lookup's exception is cleared";
        for (const Row& later : rows) {
            // A later row that shares its log line with this one is left out, as the text could
            // not tell which lookup wrote it.
            if (later.bridge == row.bridge && later.index > row.index && later.line != row.line) {
                EXPECT_FALSE(capturedAsError(later.line)) << "looked further than the first missing method";
            }
        }
        env->DeleteGlobalRef(variant);
    }
}

}  // namespace
