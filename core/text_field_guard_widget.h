#pragma once

namespace tvp {

// The longest text a paste, a middle click or a drop brings into a text field, as long as Qt's
// own line fields take. Longer text is refused whole: a multi-line field lays out one long
// paragraph in time that grows with the square of its length (minutes for a megabyte).
constexpr int MaxInsertedText = 32767;

// Every editable text field of the application guarded by one filter of the application object:
// line fields (those of spin boxes and editable combo boxes too), text and plain-text fields,
// whatever window they sit in. What the clipboard, the X selection or a drop brings is taken only
// when it holds text (or HTML, in a field that takes rich text) of at most MaxInsertedText
// characters; anything else leaves the field as it was. Qt's own insertion crashes on data without
// a single format, which is what an X server hands out for a selection nobody owns. Done now if
// the application object exists, else as soon as it is made; once per application object.
void GuardTextFields();

} // namespace tvp
