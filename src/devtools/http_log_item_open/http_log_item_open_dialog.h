// HTTPLogItemOpenDialog: the details of one logged exchange: a search bar over the request and
// response panels, each a collapsible JSON tree of the exchange's structured side.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "devtools/http_log_item_open/json_panel_view.h"
#include "http/http_log_entry.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalTextFieldWidget;
class GlobalCheckboxWidget;

// url, method, queryParams, headers and body, the absent ones left out.
JsonTreePtr buildStructuredRequest(const HTTPLogEntry &entry);
// status, durationMs, headers and body; or error and durationMs for a failure.
JsonTreePtr buildStructuredResponse(const HTTPLogEntry &entry);

class HTTPLogItemOpenDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit HTTPLogItemOpenDialog(HTTPLogEntry entry, QWidget *parent = nullptr);

    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, HTTPLogEntry entry);

    JsonSearchOptionsController *options() const { return options_; }
    JsonPanelView *requestPanel() const { return request_; }
    JsonPanelView *responsePanel() const { return response_; }
    GlobalTextFieldWidget *searchField() const { return search_; }
    GlobalCheckboxWidget *matchCaseBox() const { return matchCase_; }
    QWidget *scopeButtons() const { return scope_; }
    QWidget *targetButtons() const { return target_; }

private:
    QWidget *buildBody();
    void rebuildScope();
    void rebuildTarget();

    HTTPLogEntry entry_;
    JsonSearchOptionsController *options_;
    JsonPanelView *request_ = nullptr;
    JsonPanelView *response_ = nullptr;
    GlobalTextFieldWidget *search_ = nullptr;
    GlobalCheckboxWidget *matchCase_ = nullptr;
    QWidget *scope_ = nullptr;
    QWidget *target_ = nullptr;
    QWidget *searchBar_ = nullptr;
};

} // namespace palvik
