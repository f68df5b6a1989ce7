/*
 * Feeds small XML resources to the policy loader and checks which named strings reach its text,
 * email and link fields.
 */
#include <gtest/gtest.h>

#include "game/menus/privacy_policy_loader.hpp"

// The account name and the body are joined as they stand, trailing space included. The second
// document wraps the link in an `a` element, and its inner text is still found.
TEST(PrivacyPolicy, ReadsTheTextsInDocumentOrder) {
    PrivacyPolicyLoader loader;
    const std::string builtIn = loader.linkPrivacyPolicy;
    loader.readPolicy(R"(<resources>
        <string name="name_of_account">Atelier. </string>
        <string name="other">ignored</string>
        <string name="privacy_policy_body_text">We keep nothing.</string>
        <string name="email">help@example.org</string>
        </resources>)");
    EXPECT_EQ(loader.textPrivacyPolicy, "Atelier. We keep nothing.");
    EXPECT_EQ(loader.emailPrivacyPolicy, "help@example.org");
    EXPECT_EQ(loader.linkPrivacyPolicy, builtIn);   // no link entry: the built-in address stays
    loader.readPolicy(R"(<r><string name="privacy_policy_link_text"><a>https://example.org/p</a></string></r>)");
    EXPECT_EQ(loader.linkPrivacyPolicy, "https://example.org/p");
}
