/*
 * Pins down which addresses may be opened, how text is encoded into links, and what Device does
 * with both. Device hands its requests to platform functions that the front end supplies; the
 * tests replace them with ones that refuse or keep what they get. A request is recorded in
 * openedUrls or intents only when it went through, while a failed opening leaves a notice. Mail
 * links do not go through the web address check, which would refuse their scheme.
 */
#include "engine/services/WebAddress.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/Device.h"

namespace engine {
namespace {

TEST(WebAddress, OnlyPlainWebPagesAreSafe) {
    struct Case {
        std::string address;
        bool safe;
    };
    // The scheme is compared without regard to case, and a host must follow it. A user name before
    // the host, a space or a line break is refused. The last address is its 20-character start
    // plus the full maximum length, so it is 20 over.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"https://example.com:8443/a?b=c#d", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"data:text/html,<b>hi</b>", false},
        {"mailto:a@example.com", false},
        {"https://", false},
        {"https://user@evil.example/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/" + std::string(kMaxWebAddressLength, 'a'), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsSafeWebAddress(c.address, &why), c.safe) << c.address;
        // The reason is filled exactly when the address is refused and stays empty otherwise.
        EXPECT_EQ(why.empty(), c.safe) << c.address << ": " << why;
    }
}

TEST(WebAddress, PercentEncodingLeavesNothingThatCouldBreakALink) {
    EXPECT_EQ(PercentEncode("Tumbleroo Feedback"), "Tumbleroo%20Feedback");
    // The percent sign is encoded as well, since a bare one would be read as the start of an
    // escape.
    EXPECT_EQ(PercentEncode("a&b?c#d=e\n%"), "a%26b%3Fc%23d%3De%0A%25");
    // The second argument lists characters to leave as they are.
    EXPECT_EQ(PercentEncode("fb@example.com", "@"), "fb@example.com");
    // Encoding works on bytes: this letter has two in UTF-8, and each gets its own escape.
    EXPECT_EQ(PercentEncode("é"), "%C3%A9");
    // In the address only the @ is kept. The & before it is encoded, as are the ones in the
    // subject, so the only plain & is the one that separates subject from body.
    EXPECT_EQ(MailtoLink("f&b@example.com", "A & B?", "x#y"),
              "mailto:f%26b@example.com?subject=A%20%26%20B%3F&body=x%23y");
}

TEST(Device, RefusedAndFailedRequestsAreLoggedShownAndNotRecorded) {
    LogCapture log;
    Device device;
    EXPECT_FALSE(device.OpenURL("javascript:alert(1)"));
    EXPECT_TRUE(device.openedUrls.empty());
    EXPECT_TRUE(log.Contains("Open URL refused (only http and https addresses open)"));
    ASSERT_EQ(device.notices.size(), 1u);

    // The address is acceptable this time, but the front end reports that it could not open it.
    device.platform.openAddress = [](const std::string&) { return false; };
    EXPECT_FALSE(device.OpenURL("https://example.com"));
    EXPECT_FALSE(device.SendEmail("fb@example.com", "Hi", "Body"));
    EXPECT_TRUE(device.openedUrls.empty());
    EXPECT_TRUE(device.intents.empty());
    // One notice from the refused address and one from each of the two failed openings.
    EXPECT_EQ(device.notices.size(), 3u);

    std::string opened;
    device.platform.openAddress = [&](const std::string& a) {
        opened = a;
        return true;
    };
    EXPECT_TRUE(device.SendEmail("fb@example.com", "Tumbleroo Feedback", "Please Type Your Feedback!"));
    EXPECT_EQ(opened,
              "mailto:fb@example.com?subject=Tumbleroo%20Feedback&body=Please%20Type%20Your%20Feedback%21");
    ASSERT_EQ(device.intents.size(), 1u);
    EXPECT_EQ(device.intents[0].action, "android.intent.action.SENDTO");
}

TEST(Device, ShareCopiesTheTextWhenTheFrontEndHasNoShareSheet) {
    LogCapture log;
    Device device;
    // No platform function is set, so the text lands in the device's own clipboard field and the
    // share counts as done.
    EXPECT_TRUE(device.ShareText("line one\nhttps://x.example/?id=a", "Share Game With Friends..."));
    EXPECT_EQ(device.clipboard, "line one\nhttps://x.example/?id=a");
    ASSERT_EQ(device.intents.size(), 1u);
    EXPECT_EQ(device.intents[0].kind, IntentKind::Share);
    EXPECT_TRUE(device.intents[0].Mentions("Share Game With Friends..."));
    EXPECT_EQ(device.notices.back(), "Copied to the clipboard: paste it to share the game.");

    device.platform.setClipboard = [](const std::string&) { return false; };
    EXPECT_FALSE(device.ShareText("x", "t"));
    // The failed copy adds no intent, so the count is still that of the first share.
    EXPECT_EQ(device.intents.size(), 1u);
    EXPECT_TRUE(device.OpenNetworkSettings());
    EXPECT_EQ(device.intents.back().action, "android.settings.WIFI_SETTINGS");
}

}  // namespace
}  // namespace engine
