#!/usr/bin/env bash
# Signs Windows files in place with Authenticode (SHA-256), through Debian's osslsigncode, naming
# the program and its home page.
#
#   windows-sign.sh HOME_PAGE FILE...
#
# The key: ZELVATO_SIGN_PKCS12, a PKCS#12 file holding the code-signing certificate, its chain and
# the private key; ZELVATO_SIGN_PASSWORD_FILE, a file holding its password (read by osslsigncode,
# never on a command line). ZELVATO_SIGN_TIMESTAMP_URL, when given, adds an RFC 3161 time stamp
# from that server, so that the signature outlives the certificate.
set -euo pipefail
: "${ZELVATO_SIGN_PKCS12:?the PKCS#12 file to sign with}"
: "${ZELVATO_SIGN_PASSWORD_FILE:?the file holding its password}"
homepage=$1
shift
for file; do
    osslsigncode sign -pkcs12 "$ZELVATO_SIGN_PKCS12" -readpass "$ZELVATO_SIGN_PASSWORD_FILE" \
        -h sha256 -n Zelvato -i "$homepage" ${ZELVATO_SIGN_TIMESTAMP_URL:+-ts "$ZELVATO_SIGN_TIMESTAMP_URL"} \
        -in "$file" -out "$file.signed" >/dev/null
    mv "$file.signed" "$file"
    echo "signed $file"
done
