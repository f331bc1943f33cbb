#pragma once

#include <QString>

// What a merge field's instruction asks for: ` MERGEFIELD Naam \b "Beste " \f "," \* MERGEFORMAT `.
struct MergeFieldInstruction {
    bool isMergeField = false;
    QString name;
    QString before; // \b: put in front of the value, only when the value is not empty
    QString after;  // \f: put after it, likewise

    // Reads a field instruction; isMergeField is false for any other kind of field.
    static MergeFieldInstruction parse(const QString& instruction);
};
