// Roots of 2D curves found once each: touching points, close crossings, ends
// that meet, and overlapping stretches reported as one stretch with both
// parameter ranges.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "GeomIsectCases.h"
#include "geom/GeomIsect.h"
#include "geom/GeomSplit.h"

using namespace hardtest;

namespace {

struct Found {
  std::vector<JsGenIsect> pts, laps;
};
Found Isect(const JsNurbCurv* a, const JsNurbCurv* b, IsectList& l) {
  JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
  EXPECT_EQ(JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l.l), 0);
  Found f;
  for (int i = 0; i < l.count(); ++i) (l.at(i).kind == 0 ? f.pts : f.laps).push_back(l.at(i));
  return f;
}

}  // namespace

TEST(GeomIsectRoots, APolylineThroughThePieceItOverlapsGivesACrossingAndTheStretch) {
  // (3.5,-1) (3.5,1) (3,0) (5,0) over 0, 0, 1, 2, 3, 3; the piece of it over
  // [2, 3] is its last leg, which its first leg crosses at (3.5, 0).
  geomtest::OwnedCrv A(1, {0, 0, 1, 2, 3, 3}, {3.5, -1, 3.5, 1, 3, 0, 5, 0}, 2);
  JsNurbCurv* B = nullptr;
  ASSERT_EQ(ExtractSubCurve(&A.c, 2, 3, &B), 0);
  IsectList l;
  Found f = Isect(&A.c, B, l);
  ASSERT_EQ(f.pts.size(), 1u);
  EXPECT_NEAR(f.pts[0].side[0].par[0], 0.5, 1e-12);
  EXPECT_NEAR(f.pts[0].side[1].par[0], 2.25, 1e-12);
  ASSERT_EQ(f.laps.size(), 1u);
  EXPECT_NEAR(f.laps[0].side[0].par[0], 2, 1e-12);
  EXPECT_NEAR(f.laps[0].side[0].par[1], 3, 1e-12);
  EXPECT_NEAR(f.laps[0].side[1].par[0], 2, 1e-12);
  EXPECT_NEAR(f.laps[0].side[1].par[1], 3, 1e-12);
  JkCrvFree(B);
}

TEST(GeomIsectRoots, APieceRunningOnPastItsChordKeepsBothCrossings) {
  // A degree-7 curve runs on past the chord of its first polyline piece and
  // turns back across a line: two crossings there, and a third farther on.
  geomtest::OwnedCrv A(1, {0.83082108407734179, 0.83082108407734179, 19.537212371136171, 19.537212371136171},
                       {3.0463845159061993, -4.2253337132992321, -0.82561360844020015, 4.7422600481930317}, 2);
  std::vector<double> U(8, 0.20813862723380616);
  U.insert(U.end(), 8, 3.9835388700847352);
  geomtest::OwnedCrv B(7, U,
                       {0.073648949298748434, 0.43759227251646493, 3.6227832311680768, 2.695657868986352,
                        -4.8972515712802069, -2.9206692047912242, 0.22965286224357584, 1.3703322615086799,
                        -0.74902530136566625, 0.1647161418675207, 1.4220805500222697, -1.9344083932195053,
                        -1.4743779716486194, 2.8088428045922438, 2.9055382954372222, 2.8153358940623532},
                       2);
  IsectList l;
  Found f = Isect(&A.c, &B.c, l);
  ASSERT_EQ(f.pts.size(), 3u);
  EXPECT_TRUE(f.laps.empty());
  const double want[3][2] = {
      {11.5462031096, 0.532393909556}, {11.5468640941, 0.436638256189}, {12.8806630036, 3.38826504479}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(f.pts[i].side[0].par[0], want[i][0], 1e-9);
    EXPECT_NEAR(f.pts[i].side[1].par[0], want[i][1], 1e-9);
    EXPECT_LT(Dist(CrvPt(&A.c, f.pts[i].side[0].par[0]), CrvPt(&B.c, f.pts[i].side[1].par[0])), 1e-12);
  }
}

TEST(GeomIsectRoots, ATouchingPointIsOnePointAtAndWithinTheTolerance) {
  // Tangent lines of circles, touching (off 0) and 4e-9 away (within the 2D
  // tolerance, 1e-8): one point each time, never a stretch.
  struct Case {
    double cx, cy, r, ang, off;
  };
  for (Case k : {Case{1.3932763256488401, -1.7536166048543889, 1.9740487367526742, 4.4346978307437395, 0},
                 Case{0.024030287187550847, 1.2377136053987225, 0.69860445923568526, 5.7448853475834882, 4e-9}}) {
    JsNurbCurv* c = Circle2(k.cx, k.cy, k.r);
    JsPoint n{std::cos(k.ang), std::sin(k.ang), 0}, t{-n.y, n.x, 0};
    JsPoint touch{k.cx + k.r * n.x, k.cy + k.r * n.y, 0}, X{touch.x + k.off * n.x, touch.y + k.off * n.y, 0};
    JsNurbCurv* line = Line(P(X.x - 1.5 * t.x, X.y - 1.5 * t.y), P(X.x + 2 * t.x, X.y + 2 * t.y), 2);
    IsectList l;
    Found f = Isect(c, line, l);
    ASSERT_EQ(f.pts.size(), 1u) << k.off;
    EXPECT_TRUE(f.laps.empty()) << k.off;
    EXPECT_LT(Dist(f.pts[0].res.pnt, touch), 1e-4);
    JkCrvFree(line);
    JkCrvFree(c);
  }
}

TEST(GeomIsectRoots, AReversedPieceIsOneStretchWithBothRanges) {
  // A cubic and its piece over [0.4, 1.3] reversed: the stretch runs over
  // [0.4, 1.3] on the first and from the piece's end to its start on the
  // second.
  geomtest::OwnedCrv A(3, {0, 0, 0, 0, 0.7, 1.1, 2, 2, 2, 2}, {0, 0, 1, 1, 2, -0.5, 3, 0.8, 4, 0.2, 5, 1}, 2);
  JsNurbCurv* B = nullptr;
  ASSERT_EQ(ExtractSubCurve(&A.c, 0.4, 1.3, &B), 0);
  ASSERT_EQ(JkCrvRvrsDir(B), 0);
  IsectList l;
  Found f = Isect(&A.c, B, l);
  EXPECT_TRUE(f.pts.empty());
  ASSERT_EQ(f.laps.size(), 1u);
  const JsIsectGeom& a = f.laps[0].side[0];
  const JsIsectGeom& b = f.laps[0].side[1];
  EXPECT_NEAR(a.par[0], 0.4, 1e-12);
  EXPECT_NEAR(a.par[1], 1.3, 1e-12);
  EXPECT_NEAR(b.par[0], B->kv.t1, 1e-12);
  EXPECT_NEAR(b.par[1], B->kv.t0, 1e-12);
  JkCrvFree(B);
}

TEST(GeomIsectRoots, CrossingsOfAnUnevenRationalPolylineAreFound) {
  // A curve of the seeded table (degree 5, unclamped) against a closed
  // rational polyline whose weights run it through its legs unevenly: a
  // start from the chords' crossing is far from the curve there, and a step
  // from it must not run off to other roots. The crossing at s 3.2595 and
  // the one at 7.4255 (both near t -0.775) are found.
  geomtest::OwnedCrv A(
      5, {-5.5431997108885112,  -5.0686076701130185, -4.6233034470126748, -3.9577347877475257, -3.6701325419617161,
          -3.3299141596332724,  -2.9450068411021153, -2.2448602529311295, -2.0419008049238707, -1.8153552830201813,
          -0.56914664700319229, -0.2535847381337466, 1.9693319115619348,  3.1091095688796981,  3.7932429470823568,
          4.5899531364825172,   4.881539349261109,   5.7441822110347047,  6.4400046896546836,  7.0222145121341342,
          7.3798384030551833,   7.7440902867847523,  8.0647941876560836,  8.8713085130392759,  9.0884446482701495,
          9.3034097691477466,   9.9411972509852014,  10.609524602373755,  10.99775942427256,   11.338255012507238,
          11.56240736390858,    12.277674167714093,  12.646942104634878,  13.433591107194388,  13.72828638204486,
          14.441966600535133,   15.071337017413015},
      {-0.10962350448884031, 0.030857812234754735,  3.0881505108914933,     -5.5977335329947904, -0.46273050735396365,
       2.482047995508128,    -0.32780285171802687,  -0.96237942570534718,   0.43294859172331335, -10.568765718159776,
       6.5624769594529422,   4.3226297250780883,    7.2377181421353534,     -2.4058249505276654, 2.8219121310372293,
       -0.49219609424037319, 2.529132732379177,     1.1242285784254196,     -3.9317508635694307, 2.6529843081562161,
       1.9837952260202896,   -5.4662359097066551,   -1.686944476192167,     2.6803854576291299,  0.35198389607122582,
       -0.19533550766167848, 0.23363726984971833,   -9.5416455057730953,    -8.3212372007279232, 6.9224897576795579,
       -0.21646772702971892, 0.30425382181207533,   0.18533847524024114,    3.552055174481342,   0.8683862184945681,
       2.1730003771179742,   -0.3895327919586889,   0.28189311740272771,    0.21304846996179105, -3.6573013117435638,
       -2.1199488772121042,  1.2354964529763806,    -0.50966480681548609,   0.51976097282263056, 0.45788018493739163,
       3.9549872902763292,   1.1930212057705416,    1.4819909299642615,     0.68437314137888439, 0.57003360360725075,
       0.23655998336790929,  -0.087912743732496038, 0.66150219411034228,    0.27195360175137628, 0.61879747316705536,
       -1.3385928482139868,  0.49352950479313495,   0.99027051694575363,    -2.4929395630382505, 0.83502858931061064,
       0.048390140543258221, -1.1835603334978899,   0.4683742584084592,     0.40855352723794458, -0.047184999431122192,
       0.14941469084633366,  8.2151489362110386,    -0.010228069119217783,  7.1794806000859319,  -4.4562194825146104,
       -0.80544766401680445, 1.9211664151020105,    -0.25412352538282068,   0.42098677475933904, 0.28296885275620448,
       0.12152414452621718,  0.35931786728920634,   0.52725150551691302,    -18.246717403666274, 6.6285042036960409,
       7.2513101768125292,   -0.046954232419645553, 0.00073766584270423222, 0.30446712949740445, -9.3702634204684419,
       13.920645029204834,   5.7889078880065448,    -0.070773969803672621,  0.39829793864963497, 0.16592621591229126,
       -0.63195935570729722, -2.9322948658483563,   1.548757927542586},
      3, 1);
  geomtest::OwnedCrv B(
      1,
      {-1.371360067641886, -1.371360067641886, -1.0507576736898292, -0.96624202007797688, -0.76996960925519065,
       -0.42296576970486088, -0.15125596893036852, -0.13353996821354253, 0.13866828129403563, 0.13866828129403563},
      {1.8112397896977035,   -1.361086047613965,  2.1936976626021876, 0.90163850592181438, 0.93215643754549671,
       0.36517300394383045,  -16.617562460471451, 6.9127438985132672, 8.17986928004653,    0.80081764353855855,
       -0.11692806452066935, 0.27579334169157693, 6.0603729350157067, 2.4393138947537594,  2.2015066086941628,
       1.6297576762766792,   2.2184780196606027,  1.1428559591597964, 0.12255340055377273, -0.22302881837506849,
       0.21196219661627649,  7.4764448565934094,  -5.618297940419513, 9.0551564181462965},
      3, 1);
  B.c.kv.closed = 1;
  IsectList l;
  Found f = Isect(&A.c, &B.c, l);
  EXPECT_TRUE(f.laps.empty());
  for (double want : {3.2595484097554515, 7.4255169346295729}) {
    int n = 0;
    for (const JsGenIsect& r : f.pts)
      if (std::fabs(r.side[0].par[0] - want) < 1e-9) ++n;
    EXPECT_EQ(n, 1) << want;
  }
  for (const JsGenIsect& r : f.pts)
    EXPECT_LT(Dist(CrvPt(&A.c, r.side[0].par[0]), CrvPt(&B.c, r.side[1].par[0])), JgTolPoint2);
}

TEST(GeomIsectRoots, AnOverlapRunsOnThroughCornersOfRepeatedKnots) {
  // A rational quintic of the seeded table with knots of multiplicity 5
  // (corners) and the piece of it over [3.4005, 4.1291], reversed: the
  // stretch runs through A's corner at 4.0689, where the foot on the piece
  // passes its own corner at 3.4607 onto a span that the knots' indices do
  // not make a neighbour.
  geomtest::OwnedCrv A(
      5, {2.4417248695404883, 2.570022417622833,  2.6695775507434587, 2.8086535198310907, 2.9063624122591043,
          3.0517735873997758, 3.1343728516235987, 3.342013737228112,  3.373592087241247,  3.373592087241247,
          3.373592087241247,  3.373592087241247,  3.373592087241247,  3.8570963417797404, 3.8570963417797404,
          4.0688920661458035, 4.0688920661458035, 4.0688920661458035, 4.0688920661458035, 4.0688920661458035,
          4.1709915988593051, 4.322634110538278,  4.4959318330937741, 4.6252361598112186, 4.7866528294403112,
          4.968089032140619},
      {-0.090580463907557002, -0.083185979767984503, 0.48795107451243036,  0.74121657783158368,   0.58091125285046685,
       0.42654728090179156,   0.14472987906095475,   1.5944937398801582,   0.64098205148944742,   4.2641723040825497,
       -1.8774392003192957,   1.5774230519127321,    -0.41651875505484059, -0.45080664679910259,  0.40277015668801774,
       7.5015190840892831,    -6.093151078727896,    4.2756815504955554,   -0.87713285202988733,  -2.1963687310780022,
       0.84685616932005214,   -6.4474264747628061,   -11.883852082338427,  6.4141785224356482,    1.4462428617412955,
       -0.52465417596998631,  1.1942330038299986,    -1.6215874199797624,  0.37099947505736736,   0.76164090675953833,
       2.9541378372377212,    1.8343971588514387,    1.0895113797922908,   1.9441087054840169,    2.437076112237945,
       1.0522698757725248,    -1.4928576190016949,   -10.420613798257566,  3.928037436336393,     2.7928722111035671,
       -0.31355880805355146,  1.3116159106266676,    1.1731126239084873,   0.6967758371121624,    0.42588330260054846,
       0.22283727855876168,   -1.0763978107177794,   0.59389892570685143,  3.0618269269028904,    0.34328733037603681,
       1.7383633660679489,    -0.35404305691604393,  -0.21040539297551789, 0.14833810245237244,   -3.8903405856924356,
       -0.36057361952690886,  1.5545944098391711,    -0.366050089544046,   -0.059759639283577116, 0.30459759838348677},
      3, 1);
  const double s0 = 3.4005080143596871, s1 = 4.1291235758011888;
  JsNurbCurv* B = nullptr;
  ASSERT_EQ(ExtractSubCurve(&A.c, s0, s1, &B), 0);
  ASSERT_EQ(JkCrvRvrsDir(B), 0);
  IsectList l;
  Found f = Isect(&A.c, B, l);
  ASSERT_EQ(f.laps.size(), 1u);
  const JsGenIsect& o = f.laps[0];
  EXPECT_NEAR(o.side[0].par[0], s0, 1e-7);
  EXPECT_NEAR(o.side[0].par[1], s1, 1e-7);
  EXPECT_LT(Dist(CrvPt(B, o.side[1].par[0]), CrvPt(&A.c, s0)), 1e-7);
  EXPECT_LT(Dist(CrvPt(B, o.side[1].par[1]), CrvPt(&A.c, s1)), 1e-7);
  for (const JsGenIsect& r : f.pts) EXPECT_TRUE(r.side[0].par[0] < s0 - 1e-9 || r.side[0].par[0] > s1 + 1e-9);
  JkCrvFree(B);
}

TEST(GeomIsectRoots, ACrossingOfCurvesOfVeryDifferentSpeedsIsFound) {
  // Two rational quintics of the seeded table: A runs over a parameter
  // interval of 1.6e-3, B over one of 263, so A is some 1e5 times faster;
  // the refinement's damping, taken from both speeds at once, swamped B's
  // step and stalled 1.8e-4 away from the crossing at A(0.349768).
  geomtest::OwnedCrv A(
      5, {0.34827447462134137, 0.34832305009166031, 0.34839196852084398, 0.34846096498712437, 0.34852013177879337,
          0.34860094439724598, 0.34868763567996947, 0.34888034797538769, 0.34891399958726715, 0.34905287983971589,
          0.34907358610543149, 0.34921758944792142, 0.34924412616696177, 0.34932590188346585, 0.34938868515424548,
          0.34941456476034549, 0.34952822616156026, 0.34974099263866998, 0.34976511578881175, 0.34981340467596878,
          0.34985155797772693, 0.34988908216596815, 0.34992853981327204, 0.34999484965174477, 0.35005105232652367,
          0.35006968298608643, 0.35018671608901231, 0.35024430034399046, 0.35028986106475962, 0.3503239125418377,
          0.35038570666282576, 0.35045012374256962},
      {0.6996210695878482,  0.27176198759154413,   0.50347551909786559,   -0.014002073897109637,
       0.2172233515728535,  0.11590532471243514,   0.44721245281745869,   5.2577719572819506,
       2.2736005874166567,  -6.3693994269158818,   1.5601044651859692,    2.2950460874806926,
       1.0366201038978526,  -0.9274504976491541,   0.54621303753927564,   -0.36340526106206378,
       0.32220264054436309, 0.27206905542614096,   -3.2079501694716299,   -1.2821846788942111,
       1.09601656115795,    0.16288917615064227,   -0.88690071902966394,  0.3555657158622525,
       0.26801600863964781, -0.024207502169769177, 0.33460093960984921,   -7.9463240595415563,
       10.083520228970844,  3.4004311095969615,    5.5243499586888767,    0.94715832557421942,
       1.9617656014680949,  2.52503867842039,      1.7834481549852417,    1.3614845695827187,
       -10.159009326144789, 8.8763688742607538,    4.0472135147658355,    -4.1185114673547627,
       0.18425235919353408, 3.2691666698936461,    0.24785718072125831,   0.72964395278956662,
       0.28128791079593618, -0.080593356503905492, -0.078621789090790609, 0.10245445848586882,
       0.3258812517294763,  -0.16978075519758287,  0.12300064056056188,   14.340084835620653,
       -23.086993326253531, 9.678866756556058,     0.71147532271707137,   -1.3855838373224909,
       0.52130945302604326, -8.8615943953542224,   19.384093295643826,    8.3285250405227469,
       -15.569801718994178, 21.385733504296084,    8.7961178933875086,    -3.6608688231488218,
       2.0090012922950091,  1.496456714865787,     -1.4136719938462963,   -0.036568810935582063,
       0.53592137536172924, -0.093682228895386299, 0.098445812144966727,  0.25285244395755158,
       -15.110621729269754, 6.3619837290207819,    6.6355379198135349,    0.080814710615517302,
       0.28512805642306049, 0.11240676036888389},
      3, 1);
  geomtest::OwnedCrv B(
      5,
      {-236.40948128488876, -182.46079141376805, -163.35777721663243, -135.02623256373374, -109.10856777617302,
       -86.900229182116163, -32.767606001617956, -4.8356945912075275, 3.2246478524930353, 125.18148515092045,
       128.45727102775544, 140.92494630304526, 176.12756556626505, 211.47289523553425, 252.43660994219994,
       308.13227033671558, 360.30722177421256, 404.80883824459363},
      {-0.54088214544341329, -0.72519741425900575,  0.32771891988447138,  -0.34328241550042254, 0.4743181697874061,
       0.44809168620119222,  -0.099450873516768498, 0.33193716081448399,  0.13401720570829467,  -10.063250142654013,
       -21.617911563270919,  8.4939275766208606,    -0.92092088227293289, 1.5135764930369207,   1.7517031020511531,
       -11.81684083854053,   14.860321080442956,    7.3628744549833742,   -2.5793491698266444,  -2.5897055090023371,
       0.95800250470257675,  4.2810753732829578,    -5.7051155864448466,  2.4776302824888128,   -0.12505677460569462,
       0.63397741811943886,  0.33409591620216567,   1.0917472827779762,   -0.71483933544943057, 0.4641408429411934,
       0.52624742751883535,  -0.68317024063673348,  0.23293842878023824,  -5.3242002507629502,  3.3905087959278526,
       3.0139423054963279},
      3, 1);
  IsectList l;
  Found f = Isect(&A.c, &B.c, l);
  EXPECT_TRUE(f.laps.empty());
  int n = 0;
  for (const JsGenIsect& r : f.pts) {
    EXPECT_LT(Dist(CrvPt(&A.c, r.side[0].par[0]), CrvPt(&B.c, r.side[1].par[0])), JgTolPoint2);
    if (std::fabs(r.side[0].par[0] - 0.349768084155) < 1e-11 && std::fabs(r.side[1].par[0] - 153.487641477) < 1e-8) ++n;
  }
  EXPECT_EQ(n, 1);
}

TEST(GeomIsectRoots, ACurveThatRetracesItselfAgainstAPieceOfItGivesEachPassOnce) {
  // A closed cubic whose inner control points lie either side of its end
  // point on one line traces a segment out, back and out again; B is A over
  // [c0, c1], across its first turn (the recorded case, and more of the same
  // shape at other places, sizes, directions and domains). Against A, B is
  // one stretch in its own parameter (each side the whole of B), not pieces
  // of the other matching of its turn. A against B: that stretch, and A's
  // pass back over B either side of its seam (on B's falling branch,
  // reversed), each piece of A once, in its order.
  const std::vector<geomcases::Block> cases = geomcases::ReadCases(geomcases::kIsectCases);
  struct Shape {
    double p0x, p0y, p1x, p1y, t0, u0, u1;  // end point, inner point, domain start, B over t0 + [u0, u1]
  };
  const Shape shapes[] = {
      {0, 0, 1, 0, 0, 0.1, 0.6},
      {-3.5, 2.25, -1.0, 7.5, 12.5, 0.05, 0.7},
      {100.0, -40.0, 100.3, -40.1, -7.0, 0.2, 0.55},
      {0.001, 0.002, 0.004, -0.001, 1000.0, 0.15, 0.75},
  };
  std::vector<geomtest::OwnedCrv> made;
  std::vector<std::pair<const JsNurbCurv*, JsNurbCurv*>> pairs{{&cases[0].recs[0].crv->c, nullptr}};
  for (const Shape& k : shapes) {
    const double t1 = k.t0 + 1;
    made.emplace_back(
        3, std::vector<double>{k.t0, k.t0, k.t0, k.t0, t1, t1, t1, t1},
        std::vector<double>{k.p0x, k.p0y, k.p1x, k.p1y, 2 * k.p0x - k.p1x, 2 * k.p0y - k.p1y, k.p0x, k.p0y}, 2);
    made.back().c.kv.closed = 1;
  }
  for (size_t i = 0; i < made.size(); ++i) pairs.push_back({&made[i].c, nullptr});
  ASSERT_EQ(ExtractSubCurve(&cases[0].recs[0].crv->c, cases[0].recs[1].crv->c.kv.t0, cases[0].recs[1].crv->c.kv.t1,
                            &pairs[0].second),
            0);
  for (size_t i = 0; i < made.size(); ++i)
    ASSERT_EQ(
        ExtractSubCurve(&made[i].c, shapes[i].t0 + shapes[i].u0, shapes[i].t0 + shapes[i].u1, &pairs[i + 1].second), 0);
  for (size_t n = 0; n < pairs.size(); ++n) {
    const JsNurbCurv *A = pairs[n].first, *B = pairs[n].second;
    const double c0 = B->kv.t0, c1 = B->kv.t1;
    struct Case {
      const JsNurbCurv *first, *second;
      std::vector<geomcases::Lap> want;
    };
    for (const Case& k :
         {Case{B, A, {geomcases::Lap{c0, c1, c0, c1}}}, Case{A, B, geomcases::RetracedLaps(A->kv.t0, c0, c1)}}) {
      const std::string what =
          "shape " + std::to_string(n) + (k.first == A ? ", the curve first" : ", the piece first");
      IsectList l;
      Found f = Isect(k.first, k.second, l);
      EXPECT_TRUE(f.pts.empty()) << what;
      ASSERT_EQ(f.laps.size(), k.want.size()) << what;
      for (size_t i = 0; i < k.want.size(); ++i) {
        const JsIsectGeom &a = f.laps[i].side[0], &b = f.laps[i].side[1];
        const double scale = 1 + std::fabs(A->kv.t0);
        EXPECT_NEAR(a.par[0], k.want[i].s0, 1e-12 * scale) << what << " " << i;
        EXPECT_NEAR(a.par[1], k.want[i].s1, 1e-12 * scale) << what << " " << i;
        EXPECT_NEAR(b.par[0], k.want[i].t0, 1e-9 * scale) << what << " " << i;
        EXPECT_NEAR(b.par[1], k.want[i].t1, 1e-9 * scale) << what << " " << i;
        EXPECT_LT(Dist(CrvPt(k.first, a.par[0]), CrvPt(k.second, b.par[0])), 1e-9) << what << " " << i;
        EXPECT_LT(Dist(CrvPt(k.first, a.par[1]), CrvPt(k.second, b.par[1])), 1e-9) << what << " " << i;
      }
    }
  }
  for (auto& p : pairs) JkCrvFree(p.second);
}
