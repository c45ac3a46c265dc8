#include "core/device/Support.h"

#include "DeviceFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/services/NativeBridge.h"

#include <algorithm>
#include <string>

namespace {

// Fixed facts make the body predictable to the character. The one-digit month, day, hour, minute
// and second show the zero padding, as in 03/07/2024 09:05:02.
Support::MailInfo SampleInfo() {
    Support::MailInfo info;
    info.utcNow = engine::DateTime(2024, 3, 7, 9, 5, 2, 0, engine::DateTimeKind::Utc);
    info.operatingSystem = "Android OS 14 / API-34";
    info.deviceType = "Handheld";
    info.deviceModel = "Maker Phone 5";
    info.appVersion = "1.2.3";
    info.buildNumber = "45";
    info.sessionId = "0000abcd-1111-4222-8333-444455556666";
    return info;
}

// Undoes the percent-encoding of a link part.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must lie within the text; a percent sign too close to the end is copied
        // as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            // The two digits form one byte: "%26" is 0x26, the character "&". Bytes of a longer
            // UTF-8 character are restored one at a time. The step of 2 below skips the digits,
            // and the loop itself steps past the percent sign.
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

using SupportTest = DeviceFixture;

TEST_F(SupportTest, BodyHoldsTheDiagnosticBlockLineByLine) {
    EXPECT_EQ(Support::BuildMailBody(SampleInfo()), "\n\n\n\n\n"
                                                    "------DO NOT DELETE------\n"
                                                    "UTC Time: 03/07/2024 09:05:02\n"
                                                    "OS: Android OS 14 / API-34\n"
                                                    "Device Type: Handheld\n"
                                                    "Device Model: Maker Phone 5\n"
                                                    "App Version: 1.2.3(45)\n"
                                                    "Session id: 0000abcd-1111-4222-8333-444455556666\n"
                                                    "-------------------------");
}

TEST_F(SupportTest, LinkKeepsItsStructureWhateverTheFactsHold) {
    Support::MailInfo info = SampleInfo();
    // Holds characters with a meaning of their own in a link, each of which could cut the body
    // short or start a new field if left unencoded.
    info.deviceModel = "Tab & Co #7 ?x=1+2 100%";
    const std::string body = Support::BuildMailBody(info);
    const std::string link = Support::BuildMailLink("help@example.org", "Colour & Paint", body);

    // Blanks become %20, not "+", and the "&" of the subject becomes %26, so the plain "&" before
    // body= can only be the separator.
    const std::string prefix = "mailto:help@example.org?subject=Colour%20%26%20Paint&body=";
    ASSERT_EQ(link.substr(0, prefix.size()), prefix);
    const std::string escapedBody = link.substr(prefix.size());
    // The body's own "&", "#", "?", "=", "+" and "%" are encoded, so it is one part running to the end.
    EXPECT_EQ(escapedBody.find_first_of("&#?=+ \n"), std::string::npos);
    // Each of the five leading newlines takes three characters, which makes 15.
    EXPECT_EQ(escapedBody.substr(0, 15), "%0A%0A%0A%0A%0A");
    EXPECT_NE(escapedBody.find("Device%20Model%3A%20Tab%20%26%20Co%20%237%20%3Fx%3D1%2B2%20100%25%0A"),
              std::string::npos);
    EXPECT_EQ(Unescape(escapedBody), body);
    EXPECT_EQ(link.find('#'), std::string::npos);
    // One "?" and one "&" in the whole link are exactly those that introduce the subject and the
    // body.
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
}

TEST_F(SupportTest, EscapeUriComponentEncodesUtf8Bytes) {
    // Letters, digits and the marks "-", "_", "." and "~" pass through unchanged.
    EXPECT_EQ(Support::EscapeUriComponent("a-b_c.d~E9"), "a-b_c.d~E9");
    // The accented letter is two bytes in UTF-8, C3 and A9, and each byte gets its own percent
    // code.
    EXPECT_EQ(Support::EscapeUriComponent("caf\xC3\xA9\r\n/"), "caf%C3%A9%0D%0A%2F");
    // The second argument names characters to leave as they are.
    EXPECT_EQ(Support::EscapeUriComponent("a@b", "@"), "a@b");
    EXPECT_EQ(Support::EscapeUriComponent(""), "");
}

TEST_F(SupportTest, SendEmailOpensTheLinkWithThisDevicesFacts) {
    std::vector<std::string> opened;
    // Catches the url in place of a mail program, so the test can count the links and read them.
    engine::Application::SetUrlHandler([&](const std::string& url) { opened.push_back(url); });
    engine::Application::SetProductName("Colour Book");
    engine::Application::SetVersion("2.0.1");
    engine::SystemInfo::SetDeviceModel("Pad #9 & more");
    engine::SystemInfo::SetDeviceType(engine::DeviceType::Handheld);
    engine::SystemInfo::SetOperatingSystem("TestOS 1");
    engine::NativeBridge::SetStaticField(engine::NativeBridge::PackageInfoClass,
                                         engine::NativeBridge::VersionCodeField, 77);

    Support::SetSessionIdSource([] { return std::string("session-7"); });
    Support::SendEmail();
    // The source is static and would outlast this test. It is cleared before the ASSERT lines,
    // since a failed one leaves the function at once.
    Support::SetSessionIdSource(nullptr);

    ASSERT_EQ(opened.size(), 1u);
    const std::string& link = opened[0];
    const std::string prefix = "mailto:" + Support::SupportAddress() + "?subject=Colour%20Book&body=";
    ASSERT_EQ(link.substr(0, prefix.size()), prefix);
    const std::string body = Unescape(link.substr(prefix.size()));
    // Searching for the whole run of lines checks their order as well as their content, including
    // the "#" and "&" of the model after decoding.
    EXPECT_NE(body.find("\nOS: TestOS 1\nDevice Type: Handheld\nDevice Model: Pad #9 & more\n"
                        "App Version: 2.0.1(77)\nSession id: session-7\n"),
              std::string::npos);
    // This test sets no time, so only the label is looked for.
    EXPECT_NE(body.find("\nUTC Time: "), std::string::npos);
}

TEST_F(SupportTest, BuildNumberIsEmptyWithoutThePlatformsAnswer) {
    EXPECT_EQ(Support::GetBuildNumber(), std::to_string(engine::NativeBridge::DesktopVersionCode));
    // With the field removed there is no version code to read, and the result must be empty text
    // rather than a number.
    engine::NativeBridge::RemoveStaticField(engine::NativeBridge::PackageInfoClass,
                                            engine::NativeBridge::VersionCodeField);
    EXPECT_EQ(Support::GetBuildNumber(), "");
}

TEST_F(SupportTest, InstanceIsSetByInitializeAndClearedWithTheObject) {
    EXPECT_EQ(Support::Instance(), nullptr);
    {
        // The inner block ends the object's life while the test goes on, so the last check can see
        // that the static pointer was cleared and does not dangle.
        Support support;
        support.Initialize();
        EXPECT_EQ(Support::Instance(), &support);
    }
    EXPECT_EQ(Support::Instance(), nullptr);
}
