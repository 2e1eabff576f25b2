#pragma once
// A suite database with the module's connection "Data_Base" attached to it.

#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Database.h"
#include "tests/support/TempSuiteDatabase.h"

#include <gtest/gtest.h>

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        database.SetDatabaseName(kDataBaseName);
        database.Attach(&suite.connection());
    }
    ~HostTest() override { database.Detach(); }

    TempSuiteDatabase suite;
    db::Database database;
};
