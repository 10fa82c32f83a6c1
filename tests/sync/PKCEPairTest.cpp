#include "sync/PKCEPair.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using lirn::PKCEPair;

TEST(PKCEPair, MatchesTheRfc7636TestVector)
{
    const unsigned char octets[] = {116, 24,  223, 180, 151, 153, 224, 37,  79,  250, 96,
                                    125, 216, 173, 187, 186, 22,  212, 37,  77,  105, 214,
                                    191, 240, 91,  88,  5,   88,  83,  132, 141, 121};
    const PKCEPair pair =
        PKCEPair::fromRandomBytes(QByteArray(reinterpret_cast<const char*>(octets), sizeof octets));
    EXPECT_EQ(pair.verifier, "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    EXPECT_EQ(pair.challenge, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    EXPECT_EQ(lirn::sha256Digest("abc").toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(PKCEPair, GeneratesFreshUrlSafePairs)
{
    const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    const PKCEPair first = lirn::generatePKCEPair();
    const PKCEPair second = lirn::generatePKCEPair();
    for (const PKCEPair& pair : {first, second}) {
        EXPECT_TRUE(urlSafe.match(pair.verifier).hasMatch()) << pair.verifier.toStdString();
        EXPECT_TRUE(urlSafe.match(pair.challenge).hasMatch()) << pair.challenge.toStdString();
        EXPECT_EQ(pair.challenge, PKCEPair::challengeFor(pair.verifier));
    }
    EXPECT_NE(first.verifier, second.verifier);
}
