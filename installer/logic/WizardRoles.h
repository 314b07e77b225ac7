#pragma once

namespace installer::wizard {

// What each control of the wizard window is for. The handlers and the
// front ends' verbs name controls by these; the layout tables give each
// role its control (WizardLayout.h).
enum class WizardControl {
    // The welcome view.
    TitleFrame,   // the frame round the title strip
    TitleBand,    // the blank label under the title
    Title,        // the window's caption, repeated as a label
    UserName,     // the probed user name
    VersionName,  // the probed version name of the system
    Next,         // opens the consent page
    Cancel,       // ends the program at once
    Logo,         // the product's logo, beside every page
    ProbeResults, // the hidden list of the three probe results
    FolderList,   // a hidden file list, left unused
    YesTimer,     // ticks once a second until the Yes button shows

    // The pages laid over the welcome view.
    ConsentPage,
    HelpPage,     // what the word processor's global template holds
    SuccessPage,  // the installation's outcome
    FarewellPage, // the feedback address and the restart offer

    // The consent page.
    ConsentBox,
    ConsentMessage, // asks for consent; the installation says here why it stopped
    WordProcessorIcon,
    Yes,  // runs the installation
    No,   // back to the welcome view
    Help, // opens the help page over the consent page

    // The help page: one sentence over three labels, read right to left.
    HelpBox,
    HelpFirstLineRight,
    HelpFirstLineLeft,
    HelpSecondLine,
    Back, // back to the consent page

    // The success page.
    SuccessBox,     // the frame the report of an incomplete installation fills
    SuccessMessage, // the success caption, or that report in its place
    SuccessNext,    // opens the farewell page

    // The farewell page.
    FarewellBox,
    Prayers,
    FeedbackIntroduction,
    FeedbackLine,
    RestartNotice,
    Close, // offers the restart and ends the program
};

} // namespace installer::wizard
