// The parts of a saved game whose rules are not built yet: each saves a count
// of none, reads past the records a game that kept them wrote, and stops on
// a count this game cannot hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/record_codec.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_types.h"
#include "support/file_error_test.h"
#include "world/religion.h"

namespace varn {
namespace {

using RecordsNotBuiltTest = test::FileErrorTest;

void PutWord(std::vector<uint8_t>& bytes, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

TEST_F(RecordsNotBuiltTest, EachPartSavesNoneReadsPastWhatWasKeptAndStopsOnTooMany) {
    struct Case {
        const char* what;
        void (*save)(RecordStream&);
        void (*restore)(RecordStream&);
        uint32_t recordBytes;
        int32_t most;
        const char* tooMany;  // the end of the message for most + 1
    };
    const Case cases[] = {
        {"monster memory", SaveMonsterMemory, RestoreMonsterMemory, 112, NUM_MONSTER_TYPES,
         "provides only 416 of 417 requested monsters."},
        {"religion", SaveReligion, RestoreReligion, 4, 20, "provides only 20 of the 21 requested prayer counters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved: a count of none and nothing after it.
        std::FILE* saved = std::tmpfile();
        ASSERT_NE(saved, nullptr);
        RecordStream out{saved};
        c.save(out);
        EXPECT_TRUE(RecordsOk(out));
        EXPECT_EQ(test::BytesOf(saved), std::vector<uint8_t>(4, 0));
        std::fclose(saved);

        // As many records as the game can hold are read past, up to what follows them.
        std::vector<uint8_t> bytes;
        PutWord(bytes, c.most);
        bytes.resize(bytes.size() + static_cast<size_t>(c.most) * c.recordBytes, 0xA5);
        PutWord(bytes, 12345);
        std::FILE* kept = test::TemporaryFileWith(bytes);
        RecordStream in{kept, RecordSource::SavedGame};
        c.restore(in);
        EXPECT_TRUE(RecordsOk(in));
        EXPECT_EQ(std::ftell(kept), static_cast<long>(bytes.size() - 4));
        std::fclose(kept);

        // A file that ends inside its records fails the stream.
        std::vector<uint8_t> cut;
        PutWord(cut, 3);
        cut.resize(cut.size() + 2 * c.recordBytes, 0);
        std::FILE* cutFile = test::TemporaryFileWith(cut);
        RecordStream shortIn{cutFile, RecordSource::SavedGame};
        c.restore(shortIn);
        EXPECT_FALSE(RecordsOk(shortIn));
        std::fclose(cutFile);

        // One more than the game holds ends the program with the version's words.
        std::vector<uint8_t> many;
        PutWord(many, c.most + 1);
        std::FILE* tooMany = test::TemporaryFileWith(many);
        RecordStream manyIn{tooMany, RecordSource::SavedGame};
        EXPECT_TRUE(test::EndsProgramWith([&] { c.restore(manyIn); }, c.tooMany));
        std::fclose(tooMany);
        ResetFatalState();
    }
}

}  // namespace
}  // namespace varn
