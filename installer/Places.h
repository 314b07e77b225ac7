#pragma once

namespace installer {

// The places an installation puts things; each platform layer knows where
// they are on its system.
enum class Place {
    TemplatesFolder,    // the word processor's templates folder of the user
    FontsFolder,        // the fonts folder of the item's scope
    FontSettingsFolder, // the font configuration of the user
    ProgramFolder,      // the program's own folder
    OfficeProfile,      // the office's settings and components of the user
    StartMenu,          // the start menu of the item's scope
    WordOptions,        // a Word version's options of the user
    InstalledPrograms,  // the system's list of installed programs of the item's scope
    LogonComponents,    // what the system runs once for each user at her logon
    KeptFiles,          // where the user's own files of the installation's names are set aside
};

// For whom an item is put in place.
enum class Scope { Machine, User };

} // namespace installer
