/*
 * Checks IsRtf, which tells rich text from plain text by how it starts, and RtfToText, which turns
 * RTF into the plain text shown for it. Each data row pairs one input with the exact result
 * expected. That way every control word, group or escape named in a row's title is checked on its
 * own against that output.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/RtfText.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

class TestRtfText : public QObject {
    Q_OBJECT

private slots:
    // The text must open with a brace followed at once by \rtf, in either case; a single blank
    // before it makes the text plain.
    void recognisesRichText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rich");
        QTest::newRow("rtf1") << "{\\rtf1\\ansi Tekst}" << true;
        QTest::newRow("upper case") << "{\\RTF1 Tekst}" << true;
        QTest::newRow("plain") << "Bellen over offerte" << false;
        QTest::newRow("blank before") << " {\\rtf1 Tekst}" << false;
        QTest::newRow("empty") << "" << false;
    }
    void recognisesRichText() {
        QFETCH(QString, text);
        QFETCH(bool, rich);
        QCOMPARE(IsRtf(text), rich);
    }

    // Paragraph marks become CR LF, but a final \par before the closing brace leaves no line end
    // behind, so two paragraphs give a single CR LF.
    void plainTextOfRichText_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("plain");
        // What the card's rich text box writes for two paragraphs.
        QTest::newRow("rich text box")
            << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl{\\f0\\fnil\\fcharset0 "
               "Tahoma;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs17 Eerste regel\\par\r\nTweede "
               "regel\\par\r\n}\r\n"
            << "Eerste regel\r\nTweede regel";
        // The \' escapes are read in the code page that \ansicpg names, 1252 here and 1250 in the
        // next row, so the same byte can give different characters. The quote after the closing
        // brace lies past the document and is dropped.
        QTest::newRow("code page escapes") << "{\\rtf1\\ansi\\ansicpg1252 Caf\\'e9 \\'93na\\'efef\\'94 \\'80 5}\""
                                           << QString::fromUtf8("Café “naïef” € 5");
        QTest::newRow("other code page") << "{\\rtf1\\ansi\\ansicpg1250 \\'9ala\\'e8ek}" << QString::fromUtf8("šlaček");
        QTest::newRow("unicode with fallback")
            << "{\\rtf1\\uc1 Z\\u252?rich \\u8364\\'80 10}" << QString::fromUtf8("Zürich € 10");
        QTest::newRow("two fallback characters") << "{\\rtf1\\uc2 \\u21295??x}" << QString::fromUtf8("\u532Fx");
        QTest::newRow("negative code") << "{\\rtf1\\uc1 \\u-4064?}" << QString(QChar(0xF020));
        QTest::newRow("surrogate pair") << "{\\rtf1\\uc1 \\u-10179?\\u-8704?}" << QString::fromUtf8("😀");
        // A fallback count reaching past the end of its group is cut off there, so the x after the
        // closing brace is kept.
        QTest::newRow("fallback ends with its group") << "{\\rtf1\\uc1{\\u233}x}" << QString::fromUtf8("éx");
        QTest::newRow("escaped characters") << "{\\rtf1 a\\{b\\}c\\\\d}"
                                            << "a{b}c\\d";
        QTest::newRow("tab and line") << "{\\rtf1 a\\tab b\\line c}"
                                      << "a\tb\r\nc";
        QTest::newRow("named characters")
            << "{\\rtf1 \\lquote x\\rquote  \\ldblquote y\\rdblquote  a\\emdash b\\endash c\\bullet d\\~e}"
            << QString::fromUtf8("‘x’ “y” a—b–c•d\u00A0e");
        QTest::newRow("nested groups") << "{\\rtf1 {\\b vet {\\i schuin}} gewoon}"
                                       << "vet schuin gewoon";
        // Font, colour, style and info tables are skipped whole, their nested groups included.
        QTest::newRow("skipped tables") << "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                                           "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titel}{\\author Piet}}Tekst}"
                                        << "Tekst";
        // A group marked with \* is skipped whatever destination follows it.
        QTest::newRow("optional destinations") << "{\\rtf1{\\*\\generator Riched20 10.0;}{\\*\\unknown xyz}Tekst}"
                                               << "Tekst";
        QTest::newRow("picture") << "{\\rtf1 Voor{\\pict\\pngblip 89504e470d0a}Na}"
                                 << "VoorNa";
        // \bin4 makes the next four characters raw data, so the braces among them neither open nor
        // close groups.
        QTest::newRow("binary data") << "{\\rtf1 A{\\pict\\bin4 }{}}}B}"
                                     << "AB";
        // Only the \fldrslt text of a field is kept; the \fldinst instruction sits in a \* group
        // and is dropped.
        QTest::newRow("field result, not its instruction")
            << "{\\rtf1 Zie {\\field{\\*\\fldinst HYPERLINK \"http://x.nl\"}{\\fldrslt www.x.nl}} nu}"
            << "Zie www.x.nl nu";
        QTest::newRow("line ends in the file") << "{\\rtf1 een\r\ntwee}"
                                               << "eentwee";
        // The first blank after a control word only ends it and is dropped, while the second blank
        // is text.
        QTest::newRow("blank after a control word") << "{\\rtf1\\b  vet\\b0 }"
                                                    << " vet";
        QTest::newRow("a paragraph mark within") << "{\\rtf1 a\\par\\par b\\par}"
                                                 << "a\r\n\r\nb";
        // Text after the brace that closes the document is ignored, and a document that is never
        // closed gives the text it held.
        QTest::newRow("text after the document") << "{\\rtf1 binnen}buiten"
                                                 << "binnen";
        QTest::newRow("unclosed") << "{\\rtf1 open {\\b vet"
                                  << "open vet";
    }
    void plainTextOfRichText() {
        QFETCH(QString, rtf);
        QFETCH(QString, plain);
        QCOMPARE(RtfToText(rtf), plain);
    }
};

QUORVEL_TEST_MAIN(TestRtfText)
#include "tst_rtftext.moc"
