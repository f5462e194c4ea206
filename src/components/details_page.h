#pragma once
// What the wiki's character, weapon and artifact-set pages share as pages: the entry's id, the
// frame, the log line "navigate to <kind>: <id>" at every change of what the page shows, and
// the read of the entry's own record on the turn after the page opens. Until the record has
// been read the page shows its progress indicator; a record that cannot be read leaves it
// there (the user can only go back).
#include <string>
#include <string_view>

#include <QWidget>

#include "utils/base_entity.h"

class DetailsFrame;
class SharedPicture;

class DetailsPage : public QWidget {
    Q_OBJECT
  public:
    QString id() const { return QString::fromStdString(id_); }
    bool isLoaded() const { return loaded_; }
    DetailsFrame* frame() const { return frame_; }
    // The entry's name in the interface language: the page's title.
    virtual QString title() const = 0;

  protected:
    // `kind` names the entry in log lines ("character").
    DetailsPage(std::string_view kind, std::string id, QWidget* parent);

    // Reads the entry's own record; throws when it cannot.
    virtual void readRecord() = 0;
    // Makes the body from the record, once.
    virtual void build() = 0;
    // Sets the texts in the interface and catalogue languages (also before the record is read).
    virtual void retranslate() = 0;
    // Follows the window's size.
    virtual void applyGeometry() {}

    void logNavigation() const;
    // The entry's picture on the image host, fetched once for the band and whatever else shows
    // it (a placeholder with `name`'s initials when no image host is set up).
    SharedPicture* shareRemotePicture(const std::string& path, const QString& name);

  private:
    void load();

    std::string kind_;
    std::string id_;
    DetailsFrame* frame_;
    bool loaded_ = false;
};

// Opens `page` over the window that holds `context`, titled with the page's title. Returns the
// page, or nullptr when the window has no place for it (the page is deleted then).
DetailsPage* openDetailsPage(QWidget* context, DetailsPage* page);

// An entry's name in the interface language.
QString interfaceName(const BaseEntity& entity);
// A catalogue text (UTF-8) as a QString.
QString textOf(std::string_view text);
