#include "InstallationFacts.h"

#include "SystemFacts.h"

namespace installer {

bool IsWindowsMe(const VersionNumbers& version)
{
    constexpr std::uint32_t windows9x = 1;
    return version.succeeded && version.major == 4 && version.minor == 90 && version.platformId == windows9x;
}

InstallationFacts ProbeFacts(SystemProbe& probe)
{
    InstallationFacts facts;
    facts.system = probe.System();
    facts.userName = CurrentUserName(probe);
    const VersionNumbers version = probe.QueryVersion();
    facts.versionName = OsVersionName(version);
    facts.windowsMe = IsWindowsMe(version);
    facts.windowsFolder = WindowsFolder(probe);
    facts.mediumFolder = probe.InstallerFolder();
    facts.elevated = probe.RunsElevated();
    facts.systemAccount = probe.RunsAsSystemAccount();
    return facts;
}

} // namespace installer
