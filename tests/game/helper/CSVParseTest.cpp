/*
 * Checks how CSVParse turns file bytes into rows and cells, how cells are looked up by index or
 * header name, and how a scrambled file is read back through SecretUtility. Most tests write bytes
 * to a temporary asset, create a table from it and compare cells; the splitting rule is tested by
 * calling split directly. Tables are autoreleased, so a test may use the returned pointers without
 * freeing them until TearDown clears the pool.
 */
#include <gtest/gtest.h>

#include "CSVParse.h"
#include "GameConfig.h"
#include "SecretUtility.h"
#include "TempAssets.h"
#include "engine/base/Log.h"

namespace {

class CSVParseTest : public ::testing::Test {
protected:
    // Each call overwrites the same asset. Tables loaded earlier stay usable, since a table does
    // not go back to the file after create.
    CSVParse* load(const std::string& bytes, bool scrambled = false) {
        assets.write("t.csv", bytes);
        return CSVParse::create("t.csv", scrambled);
    }
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
    TempAssets assets;
};

}  // namespace

// One row's text and the exact cells it gives (length included).
TEST_F(CSVParseTest, SplitsRowsByTheQuoteRule) {
    // A closing quote ends the cell and the single character after it is dropped, whatever it is.
    // In "x"y,z the y is dropped, the comma then ends an empty cell, and z follows. A doubled
    // quote is therefore no escape, and a quote that is never closed gives an empty cell followed
    // by the rest of the text.
    struct Case {
        const char* text;
        std::vector<std::string> cells;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {" a , b ", {" a ", " b "}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"x\"y,z", {"x", "", "z"}},
        {"\"x\"\"y\"", {"x", "y\""}},
        {"a,\"b", {"a", "", "b"}},
        {"\"", {"", ""}},
        {"\"\"", {""}},
        {"caf\xc3\xa9,\xe4\xb8\xad", {"caf\xc3\xa9", "\xe4\xb8\xad"}},
    };
    auto* csv = load("h");
    ASSERT_NE(csv, nullptr);
    for (const auto& c : cases) {
        // The cell already present shows that split appends to the vector and does not clear it.
        std::vector<std::string> row{"kept"};
        csv->split(row, c.text);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.cells.begin(), c.cells.end());
        EXPECT_EQ(row, expected) << c.text;
    }
}

TEST_F(CSVParseTest, RowsEndAtCarriageReturnOnly) {
    struct Case {
        const char* name;
        // The zero byte case passes its length explicitly, because building a string from the bare
        // literal would stop at the zero.
        std::string bytes;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"crlf", "id,name\r\n1,one\r\n2,two\r\n", {{"id", "name"}, {"1", "one"}, {"2", "two"}}},
        {"cr", "id,name\r1,one\r2,two", {{"id", "name"}, {"1", "one"}, {"2", "two"}}},
        {"blank lines", "id,name\r\n\r\n1,one\r\n\r\n\r\n", {{"id", "name"}, {"1", "one"}}},
        {"lf only", "a,b\nc,d\n", {{"a", "b\nc", "d"}}},
        {"header only", "id,name\r\n", {{"id", "name"}}},
        {"zero byte kept", std::string("a\0b,c\r", 6), {{std::string("a\0b", 3), "c"}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        auto* csv = load(c.bytes);
        ASSERT_NE(csv, nullptr) << c.name;
        ASSERT_EQ(csv->getRows(), c.rows.size()) << c.name;
        for (uint32_t r = 0; r < c.rows.size(); ++r) {
            // getData returns a plain char pointer, so the expected length is supplied when
            // building the string; otherwise a cell holding a zero byte would be cut off at it.
            for (uint32_t col = 0; col < c.rows[r].size(); ++col)
                EXPECT_EQ(std::string(csv->getData(r, col), c.rows[r][col].size()), c.rows[r][col]) << c.name;
            // One column past the end gives an empty string, not null, so callers can use the
            // result directly.
            EXPECT_STREQ(csv->getData(r, static_cast<uint32_t>(c.rows[r].size())), "") << c.name;
        }
    }
}

TEST_F(CSVParseTest, LineFeedOnlyFileIsLoggedAsOneRow) {
    engine::log::startCapture();
    engine::log::clearCaptured();
    auto* lf = load("a,b\nc,d\n");
    bool warnedLf = engine::log::capturedContains("no carriage return");
    // Without this the message from the first load would still be found after the second.
    engine::log::clearCaptured();
    auto* crlf = load("a,b\r\nc,d\r\n");
    bool warnedCrlf = engine::log::capturedContains("no carriage return");
    // Capture ends before the assertions, since a failing ASSERT leaves the test and would keep it
    // switched on.
    engine::log::stopCapture();
    ASSERT_TRUE(lf && crlf);
    EXPECT_EQ(lf->getRows(), 1u);
    EXPECT_TRUE(warnedLf);
    EXPECT_FALSE(warnedCrlf);
}

// Name lookup searches row 0, takes the first exact match, and then needs the requested row to be
// long enough to have that column. Anything not found reads as an empty string.
TEST_F(CSVParseTest, CellsByRowColumnAndHeaderName) {
    auto* csv = load("id,name,id,price\r\n1,one,dup,5\r\n2\r\n3,three,x\r\n");
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->getRows(), 4u);
    EXPECT_STREQ(csv->getData(1, 1), "one");
    EXPECT_STREQ(csv->getData(2, 1), "");      // short row
    EXPECT_STREQ(csv->getData(9, 0), "");      // no such row
    EXPECT_STREQ(csv->getDatas(1, "name"), "one");
    EXPECT_STREQ(csv->getDatas(1, "id"), "1");  // first of two equal header cells
    EXPECT_STREQ(csv->getDatas(2, "name"), "");
    EXPECT_STREQ(csv->getDatas(3, "price"), "");
    EXPECT_STREQ(csv->getDatas(1, "Name"), "");  // case-sensitive
    // Rows 0 to 3 exist and row 4 does not, so an unknown name is tried on both sides of the end.
    for (uint32_t r = 0; r < 5; ++r) EXPECT_STREQ(csv->getDatas(r, "missing"), "");
    EXPECT_EQ(csv->findColsData(0, "price"), 3u);
    EXPECT_EQ(csv->findColsData(3, "price"), CSVParse::kNoColumn);  // row 3 holds only 3 cells
    // The name stands only in the header; row 1 is accepted because its four cells reach column 3.
    EXPECT_EQ(csv->findColsData(1, "price"), 3u);
    EXPECT_EQ(csv->findColsData(7, "id"), CSVParse::kNoColumn);     // row does not exist
    EXPECT_EQ(csv->findColsData(0, "nope"), 0xFFFFFFFFu);
}

TEST_F(CSVParseTest, MissingFileGivesNullAndReaderIsAutoreleased) {
    EXPECT_EQ(CSVParse::create("none.csv", false), nullptr);
    EXPECT_EQ(CSVParse::create("none.csv", true), nullptr);
    auto* csv = load("a\r");
    ASSERT_NE(csv, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(csv));
    // The one reference belongs to the pool, so a caller that needs the table after the pool is
    // drained has to retain it.
    EXPECT_EQ(csv->getReferenceCount(), 1u);
}

// An empty file is a valid table with no rows, unlike a missing one, which gives null.
TEST_F(CSVParseTest, EmptyFileIsAnEmptyTableScrambledOrNot) {
    for (bool scrambled : {false, true}) {
        auto* csv = load("", scrambled);
        ASSERT_NE(csv, nullptr) << (scrambled ? "scrambled" : "plain");
        EXPECT_EQ(csv->getRows(), 0u);
        EXPECT_STREQ(csv->getData(0, 0), "");
    }
}

// Scrambling XORs each byte with the low 8 bits of a five-element key that repeats, so byte 5 uses
// element 0 again. Applying it twice restores the text, since (p ^ k) ^ k is p.
TEST_F(CSVParseTest, ScrambledTableReadsBackWithTheConfiguredKey) {
    // The quoted comma makes the read-back depend on the quote rule as well as on the key.
    const std::string plain = "id,name\r\n1,\"a,b\"\r\n";
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    SecretUtility::scramble(bytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], static_cast<uint8_t>(plain[i] ^ (GameConfig::kFileScrambleKey[i % 5] & 0xFF))) << i;
    assets.write("s.csv", std::string(bytes.begin(), bytes.end()));

    // The scramble is its own inverse and reads through the search paths.
    auto back = SecretUtility::decryptFile("s.csv");
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
    // Both names perform the same operation, so either one turns plain bytes into scrambled ones
    // and back.
    EXPECT_EQ(SecretUtility::encryptFile("s.csv"), SecretUtility::decryptFile("s.csv"));
    // A missing file comes back as an empty vector here, so the result alone does not tell it from
    // an empty file.
    EXPECT_TRUE(SecretUtility::encryptFile("missing.csv").empty());

    auto* csv = CSVParse::create("s.csv", true);
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->getRows(), 2u);
    EXPECT_STREQ(csv->getDatas(1, "name"), "a,b");
    // Read without unscrambling, the same bytes make no such table.
    auto* raw = CSVParse::create("s.csv", false);
    // Creation succeeds even with the wrong flag; the mistake shows only in the cells.
    ASSERT_NE(raw, nullptr);
    EXPECT_STRNE(raw->getData(0, 0), "id");
}
