// Region 1 of the industrial formulation gives the dimensionless Gibbs free
// energy of the liquid, gamma(pi, tau) = sum n (7.1 - pi)^I (tau - 1.222)^J
// with pi = p / 16.53 MPa and tau = 1386 K / T; the specific volume is
// v = R T pi gamma_pi / p. Worked value of the formulation's own check
// table: 300 K, 3 MPa gives v = 0.100215168E-2 m^3/kg.
//
// The saturation equation solves a quadratic in beta = p^(1/4) for a
// transformed temperature theta = T + n9 / (T - n10); check value: 300 K
// gives 0.353658941E-2 MPa.
//
// The 2008 viscosity is mu = mu0(T) mu1(T, rho) in micropascal seconds,
// with T and rho reduced by 647.096 K and 322 kg/m^3; check value: 298.15 K,
// 998 kg/m^3 gives 889.735100 uPa s.
#include "calculation/water.h"

#include <cmath>

namespace kirnov {

namespace {

constexpr double kGasConstant = 461.526;  // J/(kg K), specific, of the formulation

struct GibbsTerm {
  int i;
  int j;
  double n;
};

constexpr GibbsTerm kRegion1[] = {
    {0, -2, 0.14632971213167},        {0, -1, -0.84548187169114},
    {0, 0, -0.37563603672040e1},      {0, 1, 0.33855169168385e1},
    {0, 2, -0.95791963387872},        {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},     {0, 5, 0.81214629983568e-3},
    {1, -9, 0.28319080123804e-3},     {1, -7, -0.60706301565874e-3},
    {1, -1, -0.18990068218419e-1},    {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},     {1, 3, -0.52838357969930e-4},
    {2, -3, -0.47184321073267e-3},    {2, 0, -0.30001780793026e-3},
    {2, 1, 0.47661393906987e-4},      {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15},   {3, -4, -0.31679644845054e-4},
    {3, 0, -0.28270797985312e-5},     {3, 6, -0.85205128120103e-9},
    {4, -5, -0.22425281908000e-5},    {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12},   {5, -8, -0.40516996860117e-6},
    {8, -11, -0.12734301741641e-8},   {8, -6, -0.17424871230634e-9},
    {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22},  {30, -39, -0.11947622640071e-22},
    {31, -40, 0.18228094581404e-23},  {32, -41, -0.93537087292458e-25},
};
constexpr double kRegion1Pressure = 16.53e6;  // Pa
constexpr double kRegion1Temperature = 1386;  // K

constexpr double kSaturation[] = {
    0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
    -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
    -0.23855557567849,   0.65017534844798e3,
};

constexpr double kCriticalTemperature = 647.096;  // K
constexpr double kCriticalDensity = 322;          // kg/m^3
constexpr double kDiluteGas[] = {1.67752, 2.20462, 0.6366564, -0.241605};
// H[i][j]: i the power of (1/T - 1), j the power of (rho - 1), reduced.
constexpr double kResidual[6][7] = {
    {0.520094, 0.222531, -0.281378, 0.161913, -0.0325372, 0, 0},
    {0.0850895, 0.999115, -0.906851, 0.257399, 0, 0, 0},
    {-1.08374, 1.88797, -0.772479, 0, 0, 0, 0},
    {-0.289555, 1.26613, -0.489837, 0, 0.0698452, 0, -0.00435673},
    {0, 0, -0.257040, 0, 0, 0.00872102, 0},
    {0, 0.120573, 0, 0, 0, 0, -0.000593264},
};

}  // namespace

double waterLiquidDensity(double kelvin, double pascal) {
  const double pi = pascal / kRegion1Pressure;
  const double tau = kRegion1Temperature / kelvin;
  double gammaPi = 0;
  for (const GibbsTerm& term : kRegion1)
    gammaPi -= term.n * term.i * std::pow(7.1 - pi, term.i - 1) * std::pow(tau - 1.222, term.j);
  const double volume = kGasConstant * kelvin / pascal * pi * gammaPi;
  return 1 / volume;
}

double waterSaturationPressure(double kelvin) {
  const double* n = kSaturation;
  const double theta = kelvin + n[8] / (kelvin - n[9]);
  const double a = theta * theta + n[0] * theta + n[1];
  const double b = n[2] * theta * theta + n[3] * theta + n[4];
  const double c = n[5] * theta * theta + n[6] * theta + n[7];
  const double beta = 2 * c / (-b + std::sqrt(b * b - 4 * a * c));
  return std::pow(beta, 4) * 1e6;
}

double waterViscosity(double kelvin, double density) {
  const double t = kelvin / kCriticalTemperature;
  const double rho = density / kCriticalDensity;
  double sum = 0;
  for (int k = 0; k < 4; ++k) sum += kDiluteGas[k] / std::pow(t, k);
  const double dilute = 100 * std::sqrt(t) / sum;
  double residual = 0;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 7; ++j)
      residual += kResidual[i][j] * std::pow(1 / t - 1, i) * std::pow(rho - 1, j);
  return dilute * std::exp(rho * residual) * 1e-6;
}

WaterState liquidWater(double kelvin, double pascal) {
  WaterState water;
  water.density = waterLiquidDensity(kelvin, pascal);
  water.viscosity = waterViscosity(kelvin, water.density);
  water.vapourPressure = waterSaturationPressure(kelvin);
  return water;
}

}  // namespace kirnov
