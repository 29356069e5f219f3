/*
 * Builds the consent pop-up's object tree in code. Build adds the pop-up component and its
 * background, then makes each page with its states, texts and buttons, plus toggles where the page
 * has them. Texts are collected by the kind of value their placeholder takes while the pages are
 * made, and are handed to the pop-up at the end. Showing a page and replacing placeholders wait
 * for VorbexGDPRPopUp::Init, so Pages and Fields must be complete before it runs.
 */
#include "monetization/gdpr/VorbexGDPRPopUpTemplate.h"

#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ToggleButton.h"
#include "monetization/gdpr/GDPRChooseConsentPage.h"
#include "monetization/gdpr/GDPRFirstPage.h"
#include "monetization/gdpr/GDPRFirstSurePage.h"
#include "monetization/gdpr/VorbexGDPRPopUp.h"

#include <utility>

namespace Vorbex::Services::ExternalServices::GDPR {

namespace {

using STATE = PopUpState;
using Engine::GameObject;
using Engine::Ref;

Ref<GameObject> Child(GameObject& parent, std::string name) {
    auto child = GameObject::Create(std::move(name));
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

// The text may hold "@%"; it stays as written until the pop-up's Init replaces it, provided the
// label was put in one of the Fields lists.
Ref<Engine::Text> AddText(GameObject& parent, std::string name, std::string text) {
    auto label = Child(parent, std::move(name))->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    return label;
}

template <class Click>
Ref<Engine::Button> AddButton(GameObject& parent, std::string name, std::string label, Click click) {
    auto object = Child(parent, std::move(name));
    auto button = object->AddComponent<Engine::Button>();
    // The handler is stored with the button, so whatever it captures must still be valid at click
    // time. The callers here capture a Ref and test it for null.
    button->OnClick().AddListener(std::move(click));
    AddText(*object, "Label", std::move(label));
    return button;
}

// A toggle the player switches through its button, or one that only shows its target as on.
Ref<ToggleButton> AddToggle(GameObject& page, std::string name, CONSENT_TARGET target, std::string text,
                            bool switchable) {
    auto object = Child(page, std::move(name));
    object->AddComponent<Engine::Image>();
    auto toggle = object->AddComponent<ToggleButton>();
    // The consent target travels as the toggle's number, which ties the toggle to the answer it
    // stands for.
    toggle->id = static_cast<std::int32_t>(target);
    toggle->IsEnabled = true;
    // The Image component has to be added first, as it is looked up on the same object.
    toggle->Image = object->GetComponent<Engine::Image>();
    // The label starts empty and is attached to the toggle before the text goes in through the
    // toggle.
    toggle->Label = AddText(*object, "Label", std::string());
    toggle->SetText(std::move(text));
    // Without a Button there is no click handler, so the toggle keeps the on state set above as
    // far as the player is concerned.
    if (switchable) {
        object->AddComponent<Engine::Button>()->OnClick().AddListener([toggle] {
            if (toggle != nullptr) toggle->SwitchStatus();
        });
    }
    return toggle;
}

// Names the pair of toggles that get a button. None leaves all four fixed, as on the are-you-sure
// page.
enum class Switchable { None, AgeAndAgreement, AdsAndAnalytics };

// The four toggles of a page, one per target; the player switches only the pair named.
template <class Page>
void AddToggles(Page& page, Switchable switchable) {
    // Page can be any class with these four toggle fields; one without them does not compile.
    GameObject& object = *page.GetGameObject();
    const bool age = switchable == Switchable::AgeAndAgreement;
    const bool choice = switchable == Switchable::AdsAndAnalytics;
    page.YearOldToggle = AddToggle(object, "YearOldToggle", CONSENT_TARGET::COPPA, "I am 16 or older", age);
    page.AgreeToggle =
        AddToggle(object, "AgreeToggle", CONSENT_TARGET::ALREADY_READ, "I have read the privacy policy", age);
    page.AdsToggle = AddToggle(object, "AdsToggle", CONSENT_TARGET::ADS, "Personalised ads", choice);
    page.AnalyticsToggle = AddToggle(object, "AnalyticsToggle", CONSENT_TARGET::ANALYTICS, "Game analytics", choice);
}

// The three states drive the page later: Init registers it under the first, and the base class's
// clicks switch to the other two. For the first page these are FIRST_OPEN, NONE and
// CONSENT_CHOICE.
template <class Page>
Ref<Page> AddPage(GameObject& root, std::string name, STATE state, STATE main, STATE second, bool background) {
    auto page = Child(root, std::move(name))->template AddComponent<Page>();
    page->PageState = state;
    page->MainClickState = main;
    page->SecondClickState = second;
    page->needBackground = background;
    return page;
}

// The page's main and secondary buttons.
template <class Page>
std::pair<Ref<Engine::Button>, Ref<Engine::Button>> AddClicks(const Ref<Page>& page, std::string mainName,
                                                              std::string mainLabel, std::string secondName,
                                                              std::string secondLabel) {
    GameObject& object = *page->GetGameObject();
    // MainClick is virtual, so a page class that overrides it decides what the button does and may
    // go beyond MainClickState.
    auto main = AddButton(object, std::move(mainName), std::move(mainLabel), [page] {
        if (page != nullptr) page->MainClick();
    });
    auto second = AddButton(object, std::move(secondName), std::move(secondLabel), [page] {
        if (page != nullptr) page->SecondaryClick();
    });
    return {main, second};
}

// One list per replacement value, since a FieldApplier puts the same data into all its texts.
struct Fields {
    std::vector<Ref<Engine::Text>> appName, organisation, privacyLink;
};

void AddTexts(GameObject& page, Fields& fields, std::string title, std::string body) {
    // The list decides what "@%" becomes: the product name in a title, the company name in a body.
    // A title without it, such as "Are you sure?", comes through unchanged.
    fields.appName.push_back(AddText(page, "Title", std::move(title)));
    fields.organisation.push_back(AddText(page, "Body", std::move(body)));
    fields.privacyLink.push_back(AddText(page, "PrivacyLink", "Privacy policy: @%"));
}

} // namespace

// The provider instantiates by the name in the consent settings, so the name registered here has
// to match that setting.
void VorbexGDPRPopUpTemplate::Register(std::string name) { Engine::Templates::Register(std::move(name), &Build); }

void VorbexGDPRPopUpTemplate::Build(GameObject& root) {
    auto popUp = root.AddComponent<VorbexGDPRPopUp>();
    // With ANYTHING, Init's first UpdatePage shows no page and raises no close.
    popUp->ActualState = STATE::ANYTHING;
    auto background = Child(root, "Background");
    background->AddComponent<Engine::Image>();
    popUp->Background = background;
    Fields fields;

    auto first = AddPage<GDPRFirstPage>(root, "FirstPage", STATE::FIRST_OPEN, STATE::NONE, STATE::CONSENT_CHOICE, true);
    GameObject& firstObject = *first->GetGameObject();
    AddTexts(firstObject, fields, "Welcome to @%",
             "@% and its partners use your data to show you ads and to improve the game.");
    AddToggles(*first, Switchable::AgeAndAgreement);
    // The first of the pair is the main button, the one that accepts.
    first->AcceptButton = AddClicks(first, "AcceptButton", "Accept", "ManageButton", "Manage my choices").first;

    // Both click states close the pop-up. The move to SURE is not among them, so it has to come
    // from the page class.
    auto choice = AddPage<GDPRChooseConsentPage>(root, "ChoicePage", STATE::CONSENT_CHOICE, STATE::NONE, STATE::NONE,
                                                 true);
    GameObject& choiceObject = *choice->GetGameObject();
    AddTexts(choiceObject, fields, "@% and your data",
             "Choose what @% and its partners may do with your data. You can change it at any time.");
    AddToggles(*choice, Switchable::AdsAndAnalytics);
    // The second of the pair is the back button; the page keeps its whole object, not the Button
    // component.
    choice->BackButton = Ref<GameObject>(
        AddClicks(choice, "ConfirmButton", "Confirm", "BackButton", "Back").second->GetGameObject());

    auto sure = AddPage<GDPRFirstSurePage>(root, "SurePage", STATE::SURE, STATE::NONE, STATE::NONE, true);
    GameObject& sureObject = *sure->GetGameObject();
    AddTexts(sureObject, fields, "Are you sure?",
             "Ads and analytics let @% keep the game free. You can accept them all or keep your choice.");
    AddToggles(*sure, Switchable::None);
    AddClicks(sure, "AcceptAllButton", "Accept all", "KeepChoiceButton", "Keep my choice");

    // The plain base class is enough, as this page has no toggles and its two clicks do nothing
    // but switch state.
    auto notification = AddPage<GDPRPopUpPage>(root, "NotificationPage", STATE::NOTIFICATION, STATE::CONSENT_CHOICE,
                                               STATE::ANYTHING, false);
    GameObject& notificationObject = *notification->GetGameObject();
    AddTexts(notificationObject, fields, "@% respects your privacy",
             "You have not accepted everything: @% and its partners use only what you allowed.");
    AddClicks(notification, "ManageButton", "Manage", "CloseButton", "Close");

    // A page left out of this list would be neither registered by state nor hidden by UpdatePage.
    // If two share a state, the earlier one wins.
    popUp->Pages = {first, choice, sure, notification};
    using Field = VorbexGDPRPopUp::FieldApplier;
    using KEY = VorbexGDPRPopUp::KEY_TO_REPLACE;
    using FORMAT = VorbexGDPRPopUp::TEXT_FORMAT;
    // FORCE_UPPER turns a company name such as "Acme" into "ACME". The link keeps its case,
    // because the path of a web address can be case-sensitive.
    popUp->Fields = {
        Field{fields.appName, KEY::APP_NAME, FORMAT::NO_MODIF},
        Field{fields.organisation, KEY::ORGANISATION, FORMAT::FORCE_UPPER},
        Field{fields.privacyLink, KEY::ACCOUNT_PRIVACY_LINK, FORMAT::NO_MODIF},
    };
}

} // namespace Vorbex::Services::ExternalServices::GDPR
