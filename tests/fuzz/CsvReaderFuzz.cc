// libFuzzer target: any bytes given to the table reader (plain or scrambled) read into rows whose
// every cell, header lookup and catalogue record can be asked for without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CSVItem.h"
#include "CSVParse.h"
#include "FuzzSupport.h"
#include "engine/base/RefPtr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks plain or scrambled reading; the rest is the file.
    const bool scrambled = size > 0 && (data[0] & 1);
    if (size > 0) {
        ++data;
        --size;
    }
    const std::string path = fuzz::writeScratch("Configs/fuzz.csv", data, size);
    {
        engine::RefPtr<CSVParse> table = CSVParse::create(path.c_str(), scrambled);
        if (!table) __builtin_trap();  // the file is there: it must be read
        const uint32_t rows = table->getRows();
        size_t cells = 0;
        for (uint32_t r = 0; r <= rows && cells < 20000; ++r) {
            for (uint32_t c = 0; c < 64 && cells < 20000; ++c, ++cells) {
                const char* cell = table->getData(r, c);
                if (!cell) __builtin_trap();
                // Names are C strings (a cell holding a zero byte reads shorter), so the column
                // found need not be this one.
                if (r == 0 && *cell) (void)table->getDatas(rows > 1 ? 1 : 0, cell);
            }
        }
        if (table->findColsData(rows, "id") != CSVParse::kNoColumn) __builtin_trap();
        // Records look every header cell up by name: wide headers only make that slow.
        const bool narrow = *table->getData(0, 128) == '\0';
        for (uint32_t r = 1; narrow && r < rows && r < 8; ++r) {
            engine::RefPtr<CSVItem> item = CSVItem::create(table.get(), static_cast<int>(r));
            item->getID();
            item->getRes();
            item->getCSVRowData();
        }
    }
    fuzz::endInput();
    return 0;
}
