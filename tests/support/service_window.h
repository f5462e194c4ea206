#pragma once
// The main window of the tests that start requests against the outside services: a local
// stand-in for the services, the import session, and the window whose "Import from uid" opens
// the import dialog on that session, over fresh program state and an empty preferences file.
// A test class takes it as its second base (QObject first) and calls its steps from its own
// slots.
#include <memory>

#include <QTemporaryDir>

#include "calculator/global_state.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/uid_import_session.h"
#include "gui/snack_bar.h"
#include "support/fake_http_server.h"
#include "support/gui_fixture.h"
#include "support/settings_file.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"

namespace guitest {

class ServiceWindow {
  protected:
    QTemporaryDir dir_;
    std::unique_ptr<FakeHttpServer> server_;
    std::unique_ptr<UidImportSession> session_;
    std::unique_ptr<MainFrame> frame_;

    // initTestCase: shortened delays, the translations and theme, a silent log, the bundled
    // lists and an engine that does nothing. False when something could not be loaded.
    static bool startServiceTests() {
        delays() = Delays::shortened();
        if (!loadTranslationsAndTheme()) return false;
        logger().setSink([](std::string_view) {});
        if (!loadBundledLists()) return false;
        GlobalState::instance().setEngine([] {});
        return true;
    }
    static void endServiceTests() {
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }

    // init: everything fresh, in English, and the window shown at `width` × `height`. False
    // when the window was not exposed.
    bool openWindow(int width, int height) {
        delays() = Delays::shortened();
        Translator::instance().setLocale("en");
        useEmptyPreferencesIn(dir_);
        resetWithCatalogueLoaded();
        server_ = std::make_unique<FakeHttpServer>();
        session_ = std::make_unique<UidImportSession>();
        frame_ =
            std::make_unique<MainFrame>([this] { showImportUIDDialog(frame_.get(), *session_); });
        return showLoaded(*frame_, width, height);
    }
    // cleanup: the window before the session it shows and the server it talks to.
    void closeWindow() {
        frame_.reset();
        session_.reset();
        server_.reset();
        Translator::instance().setLocale("en");
    }

    // The installation's settings file holding `values` and nothing else.
    void useInstallationSettings(const SettingValues& values) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")), values);
    }
    SnackBar* bar() const { return frame_->snackBar(); }
};

}  // namespace guitest
