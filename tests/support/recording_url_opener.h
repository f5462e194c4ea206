#pragma once
// Records the addresses the program asks to open instead of opening a browser.
#include <QList>
#include <QUrl>

#include "gui/url_opener.h"

class RecordingUrlOpener : public UrlOpener {
public:
    explicit RecordingUrlOpener(QList<QUrl>* opened) : opened_(opened) {}
    bool open(const QUrl& url) override {
        opened_->append(url);
        return true;
    }

private:
    QList<QUrl>* opened_;
};
