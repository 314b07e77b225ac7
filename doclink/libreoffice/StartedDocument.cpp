#include "StartedDocument.h"

#include "DocumentLink.h"
#include "UnoStrings.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/text/WritingMode2.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <chrono>
#include <thread>

namespace doclink::office {

using namespace css;
using rtl::OUString;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// The current component when it is a text document with a view to type into.
Reference<text::XTextDocument> CurrentTextDocument(const Reference<frame::XDesktop2>& desktop,
                                                   const std::function<void()>& checkCalledOff)
{
    checkCalledOff();
    const Reference<text::XTextDocument> document(desktop->getCurrentComponent(), UNO_QUERY);
    if (!document.is())
        return {};
    checkCalledOff();
    const Reference<frame::XController> controller =
        Reference<frame::XModel>(document, UNO_QUERY_THROW)->getCurrentController();
    if (!Reference<text::XTextViewCursorSupplier>(controller, UNO_QUERY).is())
        return {};
    return document;
}

bool IsBlank(const Reference<text::XTextDocument>& document, const std::function<void()>& checkCalledOff)
{
    checkCalledOff();
    if (!Reference<frame::XModel>(document, UNO_QUERY_THROW)->getURL().isEmpty())
        return false;
    checkCalledOff();
    if (Reference<util::XModifiable>(document, UNO_QUERY_THROW)->isModified())
        return false;
    checkCalledOff();
    return document->getText()->getString().isEmpty();
}

void MakeRightToLeft(const Reference<text::XTextDocument>& document, const std::function<void()>& checkCalledOff)
{
    // The document's defaults, under every paragraph style that does not
    // set these itself: paragraphs typed later are right to left, too.
    checkCalledOff();
    const Reference<beans::XPropertySet> defaults(Reference<lang::XMultiServiceFactory>(document, UNO_QUERY_THROW)
                                                      ->createInstance(OUString("com.sun.star.text.Defaults")),
                                                  UNO_QUERY_THROW);
    checkCalledOff();
    sal_Int16 mode = text::WritingMode2::CONTEXT;
    defaults->getPropertyValue(OUString("WritingMode")) >>= mode;
    if (mode == text::WritingMode2::RL_TB)
        return;
    checkCalledOff();
    defaults->setPropertyValue(OUString("WritingMode"), uno::Any(text::WritingMode2::RL_TB));
    checkCalledOff();
    defaults->setPropertyValue(OUString("ParaAdjust"), uno::Any(sal_Int16(style::ParagraphAdjust_RIGHT)));
    checkCalledOff();
    defaults->setPropertyValue(OUString("CharFontNameComplex"), uno::Any(ToOUString(kTextFont)));
    // Only the look of the empty document changed: it is still unchanged,
    // so that closing it asks nothing.
    checkCalledOff();
    Reference<util::XModifiable>(document, UNO_QUERY_THROW)->setModified(false);
}

} // namespace

void AwaitNewTextDocument(const Reference<frame::XDesktop2>& desktop, const std::function<void()>& checkCalledOff)
{
    Reference<text::XTextDocument> document;
    while (!(document = CurrentTextDocument(desktop, checkCalledOff)).is()) {
        checkCalledOff();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (IsBlank(document, checkCalledOff))
        MakeRightToLeft(document, checkCalledOff);
}

} // namespace doclink::office
