#pragma once

#include <QString>
#include <vector>

namespace erp::demo {

/// A cut or processed product of the demo catalogue, before it becomes product rows.
struct DemoCut {
    QString name;       ///< Portuguese description without the conservation ("PICANHA BOVINA")
    int line;           ///< index into demoLines()
    double boxKg;       ///< net weight of a box
    int pieces;         ///< pieces per box
    bool soldByWeight;  ///< sold in kilograms ('P') rather than in units ('U')
    QString ncm;        ///< tax classification (NCM), digits only
};

/// A product line: how the shipping office groups products.
struct DemoLine {
    QString name;
    int loadingPlace;  ///< 0 for the single dock
    int pepsMode;      ///< 0 off, 1 by production date, 2 by validity date
    bool frozen;       ///< CONGELADO rather than RESFRIADO
};

/// A city with its state and IBGE code.
struct DemoCity {
    QString name;
    QString state;
    int ibge;
};

/// The demo's fixed catalogue, invented for the demo but shaped like a Brazilian meat packer's.
const std::vector<DemoLine>& demoLines();
const std::vector<DemoCut>& demoCuts();
const std::vector<DemoCity>& demoCities();
const std::vector<QString>& demoFirstNames();
const std::vector<QString>& demoSurnames();
/// Words that make trade names of clients ("SUPERMERCADO", "ACOUGUE", ...).
const std::vector<QString>& demoTradeKinds();
const std::vector<QString>& demoStreets();
/// Packing types (the manifest groups by them).
const std::vector<QString>& demoPackings();

}  // namespace erp::demo
