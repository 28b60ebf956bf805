#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

// An editable text control that pastes (and takes drops of) plain text only, and only text that
// is there. The toolkit's own paste dies on a clipboard that no program owns, which it hands over
// as a mime source without any format; nothing but plain text belongs in the program's texts.
template<typename Edit>
class PlainPaste : public Edit
{
public:
    using Edit::Edit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return source && source->hasText() && !source->text().isEmpty();
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (canInsertFromMimeData(source))
            this->insertPlainText(source->text());
    }
};

using TextEdit = PlainPaste<QTextEdit>;
using PlainTextEdit = PlainPaste<QPlainTextEdit>;
