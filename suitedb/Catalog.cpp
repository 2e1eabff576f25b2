/*
 * Registers the suite's database objects in the catalog once per process; later calls do nothing,
 * and concurrent first calls wait for the registration.
 */
#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

namespace suitedb {

void registerCatalog() {
    static const bool registered = [] {
        detail::registerSessionObjects();
        detail::registerRole();
        detail::registerErrorWording();
        detail::registerInconsistencies();
        detail::registerBulletinPackage();
        return true;
    }();
    (void)registered;
}

}  // namespace suitedb
