#pragma once
// SQLite's full check of a store file left by a killed run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

inline void ExpectIntegrityOk(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << file;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    EXPECT_STREQ(text ? text : "", "ok") << file;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
