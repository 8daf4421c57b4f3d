#pragma once

#include <QString>
#include <vector>

namespace pos {

class TFDM;

// A feature of a product that can be added to or taken from a line (OZELLIK).
struct ProductFeature {
    int id = 0;
    QString name;
    double price = 0;
};

// True when the product's lines must carry a note (STOK.ACKZORUNLU).
bool ProductNeedsNote(int productId);

// The logic of the extra-request window: the current line's note and, for listed features,
// its unit price.
class ExtraRequests {
public:
    explicit ExtraRequests(TFDM& fdm);

    int productId() const;
    QString note() const;
    bool noteRequired() const;
    std::vector<ProductFeature> features() const;
    // A new feature of the line's product (price difference 0); false when refused (told).
    bool defineFeature(const QString& name);

    // " +" name and the price added; " -" name and the price taken away. Posted.
    bool addFeature(const ProductFeature& feature);
    bool removeFeature(const ProductFeature& feature);
    // Asks first; the note is emptied (the unit price stays). Posted.
    bool reset();
    // The manual page: the line is put into edit mode and changed without posting.
    bool beginManual();
    bool appendText(const QString& text);
    bool backspace();
    bool clearNote();
    // False (told) while a compulsory note is empty; otherwise the line is posted and the
    // totals recomputed.
    bool close();

private:
    bool setNote(const QString& text);

    TFDM& fdm_;
};

} // namespace pos
