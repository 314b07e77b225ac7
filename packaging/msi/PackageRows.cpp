#include "PackageRows.h"

namespace installer::package {

InstallationPlan PackageRows()
{
    // The installation's changes to the system are made in its execution
    // phase, which the installer service runs with system privileges
    // ("Installation Mechanism", "ExecuteAction Action").
    InstallationFacts facts;
    facts.system = SystemKind::Windows;
    facts.elevated = true;
    facts.systemAccount = true;
    return PlanInstallation(facts);
}

} // namespace installer::package
