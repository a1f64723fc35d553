/// What the completion list and the parameter hint show.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace morvane {

enum class TCompletionKind { Keyword, Field, Object, Function, DataType };

struct TCodeCompletionItem {
    TCompletionKind Kind;
    /// Shown in bold, and inserted unless Text is given.
    QString Caption;
    QString Description;
    QString TypeText;
    /// Inserted as it stands, for a name whose parts the caption no longer tells apart.
    QString Text;
};

struct TCompletionList {
    QString Title;
    QList<TCodeCompletionItem> Items;
};

using TQualifierHandler = std::function<void(const QString& qualifier, TCompletionList& list)>;

struct THintParameter {
    QString Name;
    QString TypeText;
    QString Direction;
};

struct TParameterHint {
    QList<THintParameter> Parameters;
    QString ResultType;
    QString Description;
    int CurrentParam = -1;
};

} // namespace morvane
