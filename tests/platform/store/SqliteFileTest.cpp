#include <gtest/gtest.h>

#include "platform/store/SqliteFile.h"
#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"

namespace {
const char* kSchema = "CREATE TABLE IF NOT EXISTS t(k TEXT PRIMARY KEY, v INTEGER);";

TEST(SqliteFileTest, OutsideTextGoesInAsAValueNeverAsSql) {
    TempDir tmp;
    auto db = SqliteFile::Open(tmp / "s.db", kSchema);
    ASSERT_NE(db, nullptr);
    const std::string hostile = "x'); DROP TABLE t; --";
    // Parameters count from 1, the result columns below from 0.
    ASSERT_TRUE(db->Prepare("INSERT INTO t(k, v) VALUES(?, ?)").Bind(1, hostile).Bind(2, int64_t{5}).Run());
    auto q = db->Prepare("SELECT k, v FROM t");
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.Text(0), hostile);
    EXPECT_EQ(q.Int(1), 5);
    EXPECT_FALSE(q.Step());
}

TEST(SqliteFileTest, ADamagedFileIsMovedAsideAndAFreshOneBegins) {
    TempDir tmp;
    // These bytes lack SQLite's header, so the file cannot pass for a database.
    WriteFile(tmp / "s.db", std::string(4096, 'x'));
    LogCapture log;
    auto db = SqliteFile::Open(tmp / "s.db", kSchema);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(log.Contains("warning", "was damaged"));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
        aside += e.path().filename().string().rfind("s.db.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
    // Works only if the schema was applied to the fresh file as well.
    EXPECT_TRUE(db->Prepare("INSERT INTO t(k, v) VALUES('a', 1)").Run());
}

TEST(SqliteFileTest, AFolderThatCannotBeWrittenGivesNoStoreAndSaysWhy) {
    std::string why;
    // Folders cannot be created under /proc, even by root.
    EXPECT_EQ(SqliteFile::Open("/proc/no-such-folder/s.db", kSchema, &why), nullptr);
    EXPECT_NE(why.find("cannot use"), std::string::npos);
}
} // namespace
