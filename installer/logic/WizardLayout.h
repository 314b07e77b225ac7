#pragma once

// The wizard window's controls, view by view, as they are laid out:
// positions are left, top, width, height in twips (15 twips to a pixel),
// relative to the window's client area for the welcome view and to the
// page for page controls. Each table lists its container's controls topmost
// first (common/DesignWalk.h). Each control has its design name, which a
// front end may give the control it makes, and its role, by which the
// handlers and the front ends' verbs name it.

#include "DesignWalk.h"
#include "Feedback.h"
#include "Twips.h"
#include "WizardRoles.h"

#include <array>
#include <optional>
#include <string_view>

namespace installer::wizard {

enum class Kind {
    Rectangle, // a frame line only
    Label,
    Box, // a blank label with a single-line border
    Button,
    PictureButton, // a button showing the question-mark icon
    Logo,          // the product's logo
    DocumentIcon,  // the word processor's icon
    List,          // never visible
    FileList,      // never visible
    Page,          // a hidden panel of its own controls, laid over the welcome view
};

enum class Look {
    Plain,        // Tahoma 9.75 pt bold, window colours, centred
    Caption,      // MS Sans Serif 12 pt bold, button colours, centred
    RightAligned, // as Plain, aligned right
    Bordered,     // as Plain, with a single-line border
    RedBand,      // as Plain, highlight-text colour on red
};

struct Control {
    const char* name;
    WizardControl role;
    Kind kind;
    const char16_t* caption;
    glyphboard::TwipRect rect;
    Look look = Look::Plain;
};

inline constexpr glyphboard::TwipSize kWindowOuterSize{6345, 2250};
inline constexpr glyphboard::TwipSize kPageSize{4560, 1695};
// Where load moves every page.
inline constexpr glyphboard::TwipPoint kPagePlace{30, 0};

inline constexpr const char16_t* kWindowCaption = u"تثبيت برنامج Glyphboard";

// Only captions of controls set at run time or blank are empty here.
// Controls placed directly on the window: the pages and the logo over the
// welcome view's own labels and buttons.
inline constexpr std::array kWindowControls{
    Control{"Picture5", WizardControl::FarewellPage, Kind::Page, u"", {0, 0, kPageSize.width, kPageSize.height}},
    Control{"Picture4", WizardControl::SuccessPage, Kind::Page, u"", {0, 0, kPageSize.width, kPageSize.height}},
    Control{"Picture3", WizardControl::HelpPage, Kind::Page, u"", {0, 0, kPageSize.width, kPageSize.height}},
    Control{"Picture2", WizardControl::Logo, Kind::Logo, u"", {4605, 15, 1605, 1590}},
    Control{"Picture1", WizardControl::ConsentPage, Kind::Page, u"", {0, 0, kPageSize.width, kPageSize.height}},
    Control{"File1", WizardControl::FolderList, Kind::FileList, u"", {120, 5010, 1425, 1455}},
    Control{"List1", WizardControl::ProbeResults, Kind::List, u"", {150, 3585, 1365, 1425}},
    Control{"Command2", WizardControl::Cancel, Kind::Button, u"الغاء", {1095, 1260, 780, 375}},
    Control{"Command1", WizardControl::Next, Kind::Button, u"<  التالي", {120, 1260, 960, 375}},
    Control{"Label2", WizardControl::VersionName, Kind::Label, u"Label1", {30, 855, 4560, 345}, Look::Caption},
    Control{"Label1", WizardControl::UserName, Kind::Label, u"Label1", {30, 495, 4545, 345}, Look::Caption},
    Control{"Label4", WizardControl::Title, Kind::Label, kWindowCaption, {15, 90, 4545, 345}},
    Control{"Label5", WizardControl::TitleBand, Kind::Label, u"", {15, 15, 4530, 345}},
    Control{"Shape1", WizardControl::TitleFrame, Kind::Rectangle, u"", {30, 15, 4515, 450}},
};

inline constexpr std::array kConsentPage{
    Control{"Command5", WizardControl::Help, Kind::PictureButton, u"", {1605, 1245, 780, 375}},
    Control{"Command4", WizardControl::No, Kind::Button, u"لا", {825, 1245, 780, 375}},
    Control{"Command3", WizardControl::Yes, Kind::Button, u"<  نعم", {45, 1245, 780, 375}},
    Control{"Image2", WizardControl::WordProcessorIcon, Kind::DocumentIcon, u"", {3960, 105, 435, 420}},
    // Down to the box's lower edge (1050 high at first): where the font
    // breaks the text into five lines, the fifth shows too.
    Control{"Label3",
            WizardControl::ConsentMessage,
            Kind::Label,
            u"هذا البرنامج يعمل مع برنامج الوورد، وذلك باستخدام الماكرو؛ لذا يحتاج البرنامج إلى تثبيت ملف تابع "
            u"للوورد، هل توافق على تثبيت الملف؟",
            {45, 90, 3885, 1125}},
    Control{"Label6", WizardControl::ConsentBox, Kind::Box, u"", {30, 30, 4455, 1200}},
};

inline constexpr std::array kHelpPage{
    Control{"Command8", WizardControl::Back, Kind::Button, u"<  رجوع", {15, 1230, 960, 375}},
    Control{"Label10",
            WizardControl::HelpSecondLine,
            Kind::Label,
            u"تتعلق ببرنامج الوورد مثل نوع الخط وواجهة البرنامج، وملفات الماكرو",
            {60, 510, 4365, 585}},
    Control{"Label9",
            WizardControl::HelpFirstLineLeft,
            Kind::Label,
            u"لحفظ خيارات",
            {105, 225, 1185, 285},
            Look::RightAligned},
    Control{"Label7",
            WizardControl::HelpFirstLineRight,
            Kind::Label,
            u"Normal.dot يستخدم الوورد الملف",
            {1305, 225, 3135, 285},
            Look::RightAligned},
    Control{"Label8", WizardControl::HelpBox, Kind::Box, u"", {30, 30, 4455, 1125}},
};

inline constexpr std::array kSuccessPage{
    Control{"Command6", WizardControl::SuccessNext, Kind::Button, u"<  التالي", {30, 1245, 960, 375}},
    Control{"Label11", WizardControl::SuccessMessage, Kind::Label, u"تم التثبيت بنجاح", {60, 360, 4365, 315}},
    Control{"Label14", WizardControl::SuccessBox, Kind::Box, u"", {30, 30, 4455, 1125}},
};

inline constexpr std::array kFarewellPage{
    Control{"Command7", WizardControl::Close, Kind::Button, u"اغلاق", {120, 1200, 960, 375}},
    Control{"Label17",
            WizardControl::RestartNotice,
            Kind::Label,
            u"فضلا أعد تشغيل الويندوز",
            {1365, 1230, 2895, 315},
            Look::RedBand},
    // The feedback address, or the version where the build sets none.
    Control{"Label15",
            WizardControl::FeedbackLine,
            Kind::Label,
            glyphboard::kFeedbackLine,
            {105, 825, 4320, 315},
            Look::Bordered},
    Control{"Label20",
            WizardControl::FeedbackIntroduction,
            Kind::Label,
            glyphboard::kFeedbackIntroduction,
            {60, 450, 4365, 315}},
    Control{"Label16", WizardControl::Prayers, Kind::Label, u"لا تنسونا من دعائكم", {645, 105, 3255, 315}},
    Control{"Label18", WizardControl::FarewellBox, Kind::Box, u"", {30, 30, 4455, 1590}},
};

// The window's containers in the order a front end builds them: the window
// first, so that each page exists before its controls.
// One row a line, as a table reads.
// clang-format off
inline constexpr glyphboard::ContainerDesign<Control> kContainers[] = {
    {nullptr, kWindowControls},
    {"Picture1", kConsentPage},
    {"Picture3", kHelpPage},
    {"Picture4", kSuccessPage},
    {"Picture5", kFarewellPage},
};
// clang-format on

// The window's timer, which no view shows.
struct Timer {
    const char* name;
    WizardControl role;
};
inline constexpr Timer kTimer{"Timer1", WizardControl::YesTimer};

// The role of the control of that design name; none for a name the design
// does not make.
constexpr std::optional<WizardControl> RoleOf(std::string_view designName)
{
    if (designName == kTimer.name)
        return kTimer.role;
    for (const auto& container : kContainers)
        for (const Control& control : container.controls)
            if (designName == control.name)
                return control.role;
    return std::nullopt;
}

namespace layout_checks {

constexpr int ControlsWithRole(WizardControl role)
{
    int count = role == kTimer.role ? 1 : 0;
    for (const auto& container : kContainers)
        for (const Control& control : container.controls)
            count += control.role == role ? 1 : 0;
    return count;
}

// Every role is one control's, and every page is a control of the tables.
constexpr bool RolesAreDistinct()
{
    for (const auto& container : kContainers) {
        if (container.container && !RoleOf(container.container))
            return false;
        for (const Control& control : container.controls)
            if (ControlsWithRole(control.role) != 1)
                return false;
    }
    return ControlsWithRole(kTimer.role) == 1;
}
static_assert(RolesAreDistinct(), "the wizard's tables give a role to two controls or lack a page");

} // namespace layout_checks

} // namespace installer::wizard
