// The cloud-save choice (the cloud copy's level and money, load or keep), the sign-in prompt and the
// service's screens, each a panel of the popup frame.
#include "scenes/service_popup_templates.h"

#include "core/localization_terms.h"
#include "menus/popup_manager.h"
#include "services/cloud_save_load_popup.h"
#include "services/game_service_popup.h"

#include "platform/di/container.h"
#include "platform/di/project_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <string>

namespace ServicePopups {

namespace {

using PopupLayout::Element;

// Lays out the game service's popups and opens them on request. Each builder makes the common
// frame, adds its widgets, collects pointers to them in a settings struct and then adds and
// configures the popup component. Register stores the builders as templates in the PopupManager,
// and PopupPresenter later instantiates them by kind and fills them through Show. The sign-in
// prompt and both list screens share GameServicePopup, while the cloud-save choice has its own
// component and is not opened by the presenter. The presenter looks the PopupManager up again for
// each request instead of holding on to it.
Popup::PopupSettings Base(const PopupFrame& frame) {
    Popup::PopupSettings settings;
    settings.IsLockCamera = true;
    settings.Background = frame.Background;
    return settings;
}

// Height of the button row's centre above the panel's bottom edge, which leaves exactly the
// padding beneath the buttons: a padding of 40 and a button height of 120 give 100.
float ButtonsY(const PopupTheme& theme) {
    return theme.Padding + theme.ButtonSize.y * 0.5f;
}

// A message across the panel under the title ribbon.
Text& Message(GameObject& content, Vector2 panel, float height, float y, const PopupTheme& theme) {
    RectTransform& rect = Element(content, "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y},
                                  {panel.x - 2.0f * theme.Padding, height});
    // Starts empty because the wording is known only when the popup is shown.
    return PopupLayout::AddText(rect.GetGameObject(), "", theme.TextFontSize, theme.TextColor, theme);
}

// One figure of the cloud copy: its icon, its name and its value; returns the value's text.
Text& Figure(GameObject& content, const std::string& name, const std::string& icon, std::string_view term,
             float y, const PopupTheme& theme) {
    // The three parts share the 640 units without overlapping: the icon takes 0 to 80, the label
    // 100 to 400 and the value the last 220, from 420 on. Widening one of them means moving the
    // others.
    RectTransform& row = Element(content, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {640.0f, 90.0f});
    GameObject& rowObject = row.GetGameObject();
    RectTransform& ico = Element(rowObject, "Ico", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    Image& image = ico.GetGameObject().AddComponent<Image>();
    image.SetSprite(icon);
    image.SetPreserveAspect(true);
    // The icon is only a picture and should not catch presses.
    image.SetRaycastTarget(false);
    RectTransform& label =
        Element(rowObject, "Label", {0.0f, 0.5f}, {0.0f, 0.5f}, {100.0f, 0.0f}, {300.0f, 80.0f});
    PopupLayout::AddTerm(label.GetGameObject(), term, theme.TextFontSize, theme.TextColor, theme);
    RectTransform& value =
        Element(rowObject, "Value", {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {220.0f, 80.0f});
    return PopupLayout::AddText(value.GetGameObject(), "0", theme.TextFontSize, theme.TitleColor, theme);
}

// Works for any settings struct that has these three members. The pointers lead into the popup's
// own object tree, so they last as long as the popup does. The other members keep their defaults
// until the builder sets them.
template <class Settings> Settings Closable(const PopupFrame& frame, const PopupTheme& theme) {
    Settings settings;
    settings.Content = &frame.Content->GetTransform();
    settings.CloseLayer = &PopupLayout::CloseLayer(frame);
    settings.Close = &PopupLayout::CloseCross(frame, theme);
    return settings;
}

} // namespace

// The message is a fixed term, while the two figures are handed to the component as texts, since
// the cloud copy's level and money are not known when the layout is built.
void BuildCloudSaveLoadPopup(GameObject& root, const PopupTheme& theme) {
    const Vector2 panel = theme.GameMenuPanel;
    const PopupFrame frame = PopupLayout::BuildFrame(root, Terms::CloudSaveTitle, panel, theme);
    GameObject& content = frame.Content->GetGameObject();
    auto settings = Closable<CloudSaveLoadPopup::Settings>(frame, theme);
    RectTransform& message = Element(content, "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 150.0f},
                                     {panel.x - 2.0f * theme.Padding, 200.0f});
    PopupLayout::AddTerm(message.GetGameObject(), Terms::CloudSaveMessage, theme.TextFontSize,
                         theme.TextColor, theme);
    // The rows are 90 high and 100 apart, which leaves a gap of 10; the first one reaches up to
    // 45, just under the message, whose lower edge is at 50.
    settings.Level = &Figure(content, "Level", theme.StarFull, Terms::CloudSaveLevel, 0.0f, theme);
    settings.Money = &Figure(content, "Money", theme.CoinIco, Terms::CloudSaveMoney, -100.0f, theme);
    // Half a button plus the spacing, taken to both sides of the middle, so the gap between the
    // buttons is twice the spacing: a width of 300 and a spacing of 20 give centres at -170 and
    // 170 and a gap of 40.
    const float dx = theme.ButtonSize.x * 0.5f + theme.Spacing;
    settings.Ok = &PopupLayout::LabelButton(content, "Ok", Terms::CloudSaveOk, theme.GreenButtonSprite,
                                            theme.NextIco, {0.5f, 0.0f}, {-dx, ButtonsY(theme)}, theme);
    settings.No = &PopupLayout::LabelButton(content, "No", Terms::CloudSaveNo, theme.ButtonSprite,
                                            theme.ContinueIco, {0.5f, 0.0f}, {dx, ButtonsY(theme)}, theme);
    CloudSaveLoadPopup& popup = root.AddComponent<CloudSaveLoadPopup>();
    popup.ConfigurePopup(Base(frame));
    popup.Configure(settings);
}

// Sets both Ok and Cancel because the prompt asks a question; the message with the nickname is
// passed in by PromptSignIn.
void BuildSignInPrompt(GameObject& root, const PopupTheme& theme) {
    const Vector2 panel = theme.LoseMenuPanel;
    const PopupFrame frame = PopupLayout::BuildFrame(root, Terms::GameServiceSignInTitle, panel, theme);
    GameObject& content = frame.Content->GetGameObject();
    auto settings = Closable<GameServicePopup::Settings>(frame, theme);
    settings.Message = &Message(content, panel, 300.0f, 60.0f, theme);
    const float dx = theme.ButtonSize.x * 0.5f + theme.Spacing;
    settings.Ok =
        &PopupLayout::LabelButton(content, "SignIn", Terms::GameServiceSignIn, theme.GreenButtonSprite,
                                  theme.NextIco, {0.5f, 0.0f}, {-dx, ButtonsY(theme)}, theme);
    settings.Cancel =
        &PopupLayout::LabelButton(content, "Cancel", Terms::GameServiceCancel, theme.RedButtonSprite,
                                  theme.ExitIco, {0.5f, 0.0f}, {dx, ButtonsY(theme)}, theme);
    GameServicePopup& popup = root.AddComponent<GameServicePopup>();
    popup.ConfigurePopup(Base(frame));
    popup.Configure(settings);
}

// One layout for both lists, which differ only in the title and in the text passed to Show. Cancel
// stays at its default, as there is nothing to decide here.
void BuildScreen(GameObject& root, std::string_view titleTerm, const PopupTheme& theme) {
    const Vector2 panel = theme.GameMenuPanel;
    const PopupFrame frame = PopupLayout::BuildFrame(root, titleTerm, panel, theme);
    GameObject& content = frame.Content->GetGameObject();
    auto settings = Closable<GameServicePopup::Settings>(frame, theme);
    // A row per achievement or leaderboard: a campaign's worth of them shrinks the text rather than running
    // off the panel.
    settings.Message = &Message(content, panel, 480.0f, 30.0f, theme);
    settings.Message->SetResizeTextSizes(16, theme.TextFontSize);
    settings.Ok = &PopupLayout::LabelButton(content, "Ok", Terms::CommonClose, theme.GreenButtonSprite,
                                            theme.ContinueIco, {0.5f, 0.0f}, {0.0f, ButtonsY(theme)}, theme);
    GameServicePopup& popup = root.AddComponent<GameServicePopup>();
    popup.ConfigurePopup(Base(frame));
    popup.Configure(settings);
}

// Every builder captures the theme by value. The templates are used long after this call, and the
// default argument is a temporary that is gone once the call's full expression ends, so a captured
// reference would dangle.
void Register(PopupManager& manager, const PopupTheme& theme) {
    const auto templ = [&manager](std::string_view kind, auto build) {
        // The template's name, its hash and the key in the manager all come from the same kind, so
        // they cannot drift apart.
        const std::string name(kind);
        manager.SetTemplate(kind, Template{name, HashCode(name), std::move(build)});
    };
    templ(PopupKind::CloudSaveLoadPopup, [theme](GameObject& root) { BuildCloudSaveLoadPopup(root, theme); });
    templ(SignInPrompt, [theme](GameObject& root) { BuildSignInPrompt(root, theme); });
    templ(AchievementsScreen,
          [theme](GameObject& root) { BuildScreen(root, Terms::GameServiceAchievements, theme); });
    templ(LeaderboardsScreen,
          [theme](GameObject& root) { BuildScreen(root, Terms::GameServiceLeaderboards, theme); });
}

namespace {

class PopupPresenter final : public LocalGameService::Presenter {
public:
    explicit PopupPresenter(const Localization& localization) : _localization(localization) {}

    // The answer is passed to the popup if it opens; otherwise it is called with false at once, so
    // that the sign-in does not wait for a window that never appeared.
    void PromptSignIn(const std::string& nickname, std::function<void(bool)> answer) override {
        // The prompt takes the place of the blocker the sign-in buttons put up, which would cover it.
        if (PopupManager* popups = Popups()) {
            popups->CloseLoading();
        }
        if (GameServicePopup* popup = Open(SignInPrompt)) {
            // The callback is moved only in this branch, so it is still intact for the refusal
            // below.
            popup->Show(_localization.Format(Terms::GameServiceSignInMessage, nickname), std::move(answer));
        } else {
            answer(false);
        }
    }

    // Flattens the rows into one text before showing it, so the popup does not depend on the
    // screen object afterwards. A kind other than Achievements is shown as a leaderboard.
    void ShowScreen(const GameServiceScreen& screen) override {
        const bool achievements = screen.What == GameServiceScreen::Kind::Achievements;
        GameServicePopup* popup = Open(achievements ? AchievementsScreen : LeaderboardsScreen);
        if (!popup) {
            return;
        }
        std::string text;
        for (const GameServiceScreen::Row& row : screen.Rows) {
            // An achievement shows its title alone, a leaderboard also its score: a row with the
            // unknown id "waves" and a score of 12 reads "waves: 12".
            const std::string line =
                achievements
                    ? Title(Terms::AchievementTitle(row.Id), row.Id)
                    : fmt::format("{}: {}", Title(Terms::LeaderboardTitle(row.Id), row.Id), row.Score);
            // The break goes in front of each further line, so the text does not end with a blank
            // one.
            text += text.empty() ? line : "\n" + line;
        }
        // Without rows the panel says so instead of staying blank. No callback is passed, since
        // closing a list answers nothing.
        popup->Show(text.empty() ? _localization.Translate(Terms::GameServiceEmpty) : text, nullptr);
    }

private:
    // The account may hold ids this game's content does not name (another version's): those show as they are.
    std::string Title(const std::string& term, const std::string& id) const {
        // Asks the source language whether the term exists at all. A term missing only from the
        // current language therefore still goes through Translate rather than showing the raw id.
        return _localization.HasTerm(term, Localization::SourceLanguage) ? _localization.Translate(term) : id;
    }

    // Null both when there is no project context and when it has no popup service.
    static PopupManager* Popups() {
        const Container* project = ProjectContext::TryGet();
        return project ? project->TryResolve<PopupManager>() : nullptr;
    }

    // Callers must check for null: it comes back without a popup service, and also when no popup
    // was made or the one made is of another type.
    static GameServicePopup* Open(std::string_view kind) {
        PopupManager* popups = Popups();
        if (!popups) {
            Log::Warning("Game service: there is no popup service to show its window in");
            return nullptr;
        }
        return dynamic_cast<GameServicePopup*>(popups->Instantiate(kind));
    }

    const Localization& _localization;
};

} // namespace

std::unique_ptr<LocalGameService::Presenter> MakePresenter(const Localization& localization) {
    return std::make_unique<PopupPresenter>(localization);
}

} // namespace ServicePopups
