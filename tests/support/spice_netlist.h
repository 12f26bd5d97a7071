#pragma once

#include "enclosure/enclosure_simulation_models.h"

#include <QString>

#include <cmath>

// The box simulation's acoustic networks as SPICE circuits for ngspice, element by element (a
// probe as a voltage-controlled current source, the line section as a lossless transmission line,
// the radiation resistance as a resistor of hertz², the mutual inductance as a coupling), swept
// over the simulation's 1181 frequencies. Used by the peer tests and the whole-process benchmarks.
namespace spice {

inline QString node(int n)
{
    return n == 0 ? QStringLiteral("0") : QStringLiteral("n%1").arg(n);
}

inline QString number(double v)
{
    return QString::number(v, 'g', 17);
}

inline QString netlistText(const Netlist& net, const QString& name)
{
    QString text = QStringLiteral("* %1\n").arg(name);
    // The drive: a unit source behind Value[K] as its Norton current into To[K]; the resistance
    // itself is element K below.
    text += QStringLiteral("Idrive %1 %2 AC %3\n")
                .arg(node(net.From[net.K]), node(net.To[net.K]), number(1.0 / net.Value[net.K]));
    for (int i = 1; i <= net.K + 1; ++i) {
        const QString id = QString::number(i);
        const QString a = node(net.From[i]), b = node(net.To[i]), v = number(net.Value[i]);
        switch (static_cast<ElementKind>(net.Kind[i])) {
        case ElementKind::Resistance:
            text += QStringLiteral("R%1 %2 %3 %4\n").arg(id, a, b, v);
            break;
        case ElementKind::Mass:
            text += QStringLiteral("L%1 %2 %3 %4\n").arg(id, a, b, v);
            break;
        case ElementKind::Compliance:
            text += QStringLiteral("C%1 %2 %3 %4\n").arg(id, a, b, v);
            break;
        case ElementKind::ControlledSource:
            // A current g·(V(c1) − V(c2)) leaves node a through the source and enters node b.
            text += QStringLiteral("G%1 %2 %3 %4 %5 %6\n")
                        .arg(id, node(net.From[i] / 1000), node(net.To[i] / 1000), node(net.From[i] % 1000),
                             node(net.To[i] % 1000), v);
            break;
        case ElementKind::LineSection:
            text += QStringLiteral("T%1 %2 0 %3 0 Z0=%4 TD=%5\n")
                        .arg(id, a, b, number(net.ExtraZ0), number(net.Value[i] / (343.0 * net.ExtraVF)));
            break;
        case ElementKind::PowerResistance:
            text += QStringLiteral("R%1 %2 %3 R='%4*pow(hertz,%5)'\n").arg(id, a, b, v, number(net.ExtraExp));
            break;
        case ElementKind::MutualInductance: {
            const int e1 = net.From[i], e2 = net.To[i];
            const double k = net.Value[i] / std::sqrt(net.Value[e1] * net.Value[e2]);
            text += QStringLiteral("K%1 L%2 L%3 %4\n").arg(id).arg(e1).arg(e2).arg(number(k));
            break;
        }
        }
    }
    return text;
}

// The simulation's grid as linear AC sweeps: 10..100 by 0.5, 100.5, 101.5..999.5 by 1, 1000.5,
// 1010.5..1990.5 by 10.
struct Segment {
    int points;
    double first, last;
};
inline constexpr Segment kSegments[] = {
    {181, 10, 100}, {1, 100.5, 100.5}, {899, 101.5, 999.5}, {1, 1000.5, 1000.5}, {99, 1010.5, 1990.5}};

inline QString sweepControlBlock(int outputNode)
{
    // A network of R, L, C and linear sources needs no operating point.
    QString text =
        QStringLiteral(".option noopac\n.control\nset wr_singlescale\nset appendwrite\noption numdgt=15\n");
    for (const Segment& s : kSegments) {
        text += QStringLiteral("ac lin %1 %2 %3\nwrdata out.txt v(%4)\n")
                    .arg(s.points)
                    .arg(number(s.first), number(s.last), node(outputNode));
    }
    // Leaving from inside the control block gives the status that tells a good run.
    return text + QStringLiteral("quit 0\n.endc\n.end\n");
}

} // namespace spice
